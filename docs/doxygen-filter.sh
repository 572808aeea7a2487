#!/bin/sh
# Doxygen's input filter for the public headers: doxygen-filter.sed makes the headers' own
# comments documentation; this first settles the comments that document no declaration, which
# the sed rules, seeing one line ahead, cannot tell apart:
# - the comment at the top of a header, above "#pragma once", describes the header: it becomes
#   the file's documentation (the pragma line, which Doxygen does not need, carries "@file"),
#   so that it is not read as the description of the namespace that follows;
# - a comment that a blank line ends is a note on the section below it, not the description of
#   the next declaration: it becomes a plain C comment;
# - the description of a free function (one declared at namespace scope) ends with the header
#   to include for it, which Doxygen shows for classes only;
# - a NOLINT comment speaks to clang-tidy, not to the reader: on a line of its own it becomes a
#   plain C comment, and after a declaration it is left out.
# No line is added or removed, so Doxygen's line numbers are the header's.
awk '
function escaped(text) {
  gsub(/\\/, "\\\\&", text)
  gsub(/@/, "\\\\&", text)
  gsub(/</, "\\\\&", text)
  gsub(/>/, "\\\\&", text)
  return text
}
function is_comment(text) { return text ~ /^[ \t]*\/\/( |$)/ }
# Whether a declaration starting on line k, at namespace scope, is a function.
function is_function(k) {
  if (line[k] ~ /^[ \t]*template[ \t]*</ && line[k] !~ /[;{]/) k++
  if (line[k] ~ /^[ \t]*(template[ \t]*<[^>]*>[ \t]*)?(class|struct|union|enum|concept|using|typedef|namespace|#)/) return 0
  return line[k] ~ /\(/
}
{
  text = $0
  if (text ~ /^[ \t]*\/\/ NOLINT/) {
    sub(/\/\//, "/*", text)
    text = text " */"
  } else {
    sub(/[ \t]*\/\/ NOLINT.*$/, "", text)
  }
  line[NR] = text
}
END {
  # at_namespace_scope[k]: line k starts outside every class and function body.
  depth = 0
  for (k = 1; k <= NR; k++) {
    at_namespace_scope[k] = (depth == 0 || kind[depth] == "namespace")
    code = line[k]
    sub(/\/\/.*/, "", code)
    for (c = 1; c <= length(code); c++) {
      ch = substr(code, c, 1)
      if (ch == "{") kind[++depth] = (substr(code, 1, c) ~ /(^|[^A-Za-z0-9_])namespace([^A-Za-z0-9_]|$)|extern "C"/) ? "namespace" : "other"
      else if (ch == "}" && depth > 0) depth--
    }
  }
  header = FILENAME
  sub(/.*\/include\//, "", header)
  first = 1
  top = 0
  while (top < NR && is_comment(line[top + 1])) top++
  if (top > 0 && line[top + 1] == "#pragma once") {
    for (k = 1; k <= top; k++) line[k] = "///" substr(escaped(line[k]), 3)
    line[top + 1] = "/// @file"
    first = top + 2
  }
  for (i = first; i <= NR; i++) {
    if (!is_comment(line[i])) continue
    end = i
    while (end <= NR && is_comment(line[end])) end++
    if (end > NR || line[end] ~ /^[ \t]*$/) {
      for (k = i; k < end; k++) {
        sub(/\/\//, "/*", line[k])
        line[k] = line[k] " */"
      }
    } else if (at_namespace_scope[end] && is_function(end)) {
      line[end - 1] = line[end - 1] " Header: `" header "`."
    }
    i = end - 1
  }
  for (k = 1; k <= NR; k++) print line[k]
}' "$1" | sed -f "$(dirname "$0")/doxygen-filter.sed"
