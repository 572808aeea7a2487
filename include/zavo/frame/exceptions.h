// The exception tree. Every class returns a fixed text from `what`; only ZavoVRException
// carries data (the result code that says what failed).
#pragma once

#include <exception>

#include "zavo/types.h"

namespace Zavo {

class ZAVO_API ZavoException : public std::exception {
public:
  ZavoException() = default;
  ZavoException(const ZavoException&) = default;
  ~ZavoException() override;
  const char* what() const noexcept override;
};

class ZAVO_API ZavoVRException : public ZavoException {
public:
  explicit ZavoVRException(ResultCode code) : code_(code) {}
  ZavoVRException(const ZavoVRException&) = default;
  ~ZavoVRException() override;
  const char* what() const noexcept override;
  ResultCode GetResultCode() const { return code_; }

private:
  ResultCode code_;
};

class ZAVO_API eTolkDictInitFail : public ZavoException {
public:
  eTolkDictInitFail() = default;
  eTolkDictInitFail(const eTolkDictInitFail&) = default;
  ~eTolkDictInitFail() override;
  const char* what() const noexcept override;
};

}  // namespace Zavo

namespace Korrin {

class ZAVO_API ZavoFileUtilsException : public Zavo::ZavoException {
public:
  ZavoFileUtilsException() = default;
  ZavoFileUtilsException(const ZavoFileUtilsException&) = default;
  ~ZavoFileUtilsException() override;
  const char* what() const noexcept override;
};

class ZAVO_API ZavoNotAValidFolderPathException : public ZavoFileUtilsException {
public:
  ZavoNotAValidFolderPathException() = default;
  ZavoNotAValidFolderPathException(const ZavoNotAValidFolderPathException&) = default;
  ~ZavoNotAValidFolderPathException() override;
  const char* what() const noexcept override;
};

namespace PathUtilities {

class ZAVO_API PathUtilsException : public Zavo::ZavoException {
public:
  PathUtilsException() = default;
  PathUtilsException(const PathUtilsException&) = default;
  ~PathUtilsException() override;
  const char* what() const noexcept override;
};

class ZAVO_API UnableToGetTempFileName : public PathUtilsException {
public:
  UnableToGetTempFileName() = default;
  UnableToGetTempFileName(const UnableToGetTempFileName&) = default;
  ~UnableToGetTempFileName() override;
  const char* what() const noexcept override;
};

class ZAVO_API UnableToCreateFile : public PathUtilsException {
public:
  UnableToCreateFile() = default;
  UnableToCreateFile(const UnableToCreateFile&) = default;
  ~UnableToCreateFile() override;
  const char* what() const noexcept override;
};

class ZAVO_API NotAValidFolderPath : public PathUtilsException {
public:
  NotAValidFolderPath() = default;
  NotAValidFolderPath(const NotAValidFolderPath&) = default;
  ~NotAValidFolderPath() override;
  const char* what() const noexcept override;
};

}  // namespace PathUtilities
}  // namespace Korrin
