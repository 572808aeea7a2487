// The exception tree. Every class returns a fixed text from `what`; only ZavoVRException
// carries data (the result code that says what failed).
#pragma once

#include <exception>

#include "zavo/types.h"

namespace Zavo {

// The root of the library's exceptions: catching it catches every one of them.
class ZAVO_API ZavoException : public std::exception {
public:
  ZavoException() = default;
  // Copies the exception.
  ZavoException(const ZavoException&) = default;
  ~ZavoException() override;
  // "class Zavo::ZavoException".
  [[nodiscard]] const char* what() const noexcept override;
};

// A failure that carries the result code saying what failed.
class ZAVO_API ZavoVRException : public ZavoException {
public:
  // Carries `code`.
  explicit ZavoVRException(ResultCode code) : code_(code) {}
  // Copies the exception and its code.
  ZavoVRException(const ZavoVRException&) = default;
  ~ZavoVRException() override;
  // "class Zavo::ZavoVRException", whatever the code.
  [[nodiscard]] const char* what() const noexcept override;
  // The code given at construction.
  [[nodiscard]] ResultCode GetResultCode() const { return code_; }

private:
  ResultCode code_;
};

// The host's string service cannot be obtained when the dictionary starts.
class ZAVO_API eTolkDictInitFail : public ZavoException {
public:
  eTolkDictInitFail() = default;
  // Copies the exception.
  eTolkDictInitFail(const eTolkDictInitFail&) = default;
  ~eTolkDictInitFail() override;
  // "Failed to initialize Tolk Dictionary".
  [[nodiscard]] const char* what() const noexcept override;
};

}  // namespace Zavo

namespace Korrin {

// The base of the file-utility exceptions.
class ZAVO_API ZavoFileUtilsException : public Zavo::ZavoException {
public:
  ZavoFileUtilsException() = default;
  // Copies the exception.
  ZavoFileUtilsException(const ZavoFileUtilsException&) = default;
  ~ZavoFileUtilsException() override;
  // "ZavoFileUtilsException : Unknown exception".
  [[nodiscard]] const char* what() const noexcept override;
};

// The path is not an existing folder (narrow path interface, preferences folder).
class ZAVO_API ZavoNotAValidFolderPathException : public ZavoFileUtilsException {
public:
  ZavoNotAValidFolderPathException() = default;
  // Copies the exception.
  ZavoNotAValidFolderPathException(const ZavoNotAValidFolderPathException&) = default;
  ~ZavoNotAValidFolderPathException() override;
  // "ZavoFileUtilsException: Folder path is not valid".
  [[nodiscard]] const char* what() const noexcept override;
};

namespace PathUtilities {

// The base of the path-utility exceptions.
class ZAVO_API PathUtilsException : public Zavo::ZavoException {
public:
  PathUtilsException() = default;
  // Copies the exception.
  PathUtilsException(const PathUtilsException&) = default;
  ~PathUtilsException() override;
  // "PathUtilsException : Unknown exception".
  [[nodiscard]] const char* what() const noexcept override;
};

// No unique temporary file name can be obtained in the folder.
class ZAVO_API UnableToGetTempFileName : public PathUtilsException {
public:
  UnableToGetTempFileName() = default;
  // Copies the exception.
  UnableToGetTempFileName(const UnableToGetTempFileName&) = default;
  ~UnableToGetTempFileName() override;
  // "PathUtilsException: Temporary file name could not be obtained".
  [[nodiscard]] const char* what() const noexcept override;
};

// A new file or folder cannot be created.
class ZAVO_API UnableToCreateFile : public PathUtilsException {
public:
  UnableToCreateFile() = default;
  // Copies the exception.
  UnableToCreateFile(const UnableToCreateFile&) = default;
  ~UnableToCreateFile() override;
  // "PathUtilsException: file / directory could not be created".
  [[nodiscard]] const char* what() const noexcept override;
};

// The folder path is not valid.
class ZAVO_API NotAValidFolderPath : public PathUtilsException {
public:
  NotAValidFolderPath() = default;
  // Copies the exception.
  NotAValidFolderPath(const NotAValidFolderPath&) = default;
  ~NotAValidFolderPath() override;
  // "PathUtilsException: Folder path is not valid".
  [[nodiscard]] const char* what() const noexcept override;
};

}  // namespace PathUtilities
}  // namespace Korrin
