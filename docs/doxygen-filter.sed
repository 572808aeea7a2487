# Turns the headers' own comments into Doxygen's, as Doxygen reads each public header: a line
# comment becomes a documentation comment of the declaration below it, a comment after a
# member or an enumerator documents that member. Characters Doxygen would read as commands or
# markup (the paths' backslashes, '@', '<', '>') are escaped, so the text shows as written.
#
# A comment above a run of one-line declarations of one function (its overloads, or a family
# of operators) speaks for the whole run, as the headers write it: the run becomes a member
# group ("@{" at the comment's end, "/*@}*/" before the first line after the run), and
# DISTRIBUTE_GROUP_DOC hands the comment to every member of the group that has none of its
# own. Its members take the same arguments or none alike, so a getter does not join its setter,
# and a deleted copy or a destructor never joins the constructors. The hold space carries
# "G name E" (no arguments) or "G name A" while a run is open. No line is added or removed, so
# Doxygen's line numbers are the header's.

# A declaration line that does not belong to an open run closes it.
/^[[:space:]]*\/\/\( \|$\)/!{
  x
  /^G /!{
    x
    b trail
  }
  G
  /^G \([^\n ]*\) E\n[^(]*[^A-Za-z0-9_~]\1[^A-Za-z0-9_([:space:]]*([[:space:]]*)/b member
  /^G \([^\n ]*\) A\n[^(]*[^A-Za-z0-9_~]\1[^A-Za-z0-9_([:space:]]*([[:space:]]*[^)[:space:]]/b member
  b close
  :member
  /\n[^\n]*= *delete *;/b close
  /\n[[:space:]]*[A-Za-z_~][^{}\n]*([^{}\n]*;[[:space:]]*\(\/\/ [^\n]*\)\{0,1\}$/b same
  /\n[[:space:]]*[A-Za-z_~][^{}\n]*([^{}\n]*{[^{}\n]*}[;[:space:]]*$/b same
  :close
  s/^[^\n]*\n//
  s|^|/*@}*/ |
  x
  s/.*//
  x
  b trail
  :same
  h
  s/^[^\n]*\n//
  x
  s/\n.*//
  x
  b trail
}

# A comment line: escaped, made a documentation comment, and closing a run still open.
/^[[:space:]]*\/\/\( \|$\)/{
  s/\\/\\\\/g
  s/@/\\@/g
  s/</\\</g
  s/>/\\>/g
  s|^\([[:space:]]*\)//|\1///|
  x
  /^G /{
    s/.*//
    x
    s|^|/*@}*/ |
    b peek
  }
  x
  :peek
  $b
  N
  # The next line decides: a one-line function declaration opens a run named after it.
  /\n[[:space:]]*\(return\|if\|for\|while\|switch\|throw\|else\|case\|do\|delete\)[^A-Za-z0-9_]/b next
  /\n[[:space:]]*[A-Za-z_~][^{}\n]*([^{}\n]*;[[:space:]]*\(\/\/ [^\n]*\)\{0,1\}$/b open
  /\n[[:space:]]*[A-Za-z_~][^{}\n]*([^{}\n]*{[^{}\n]*}[;[:space:]]*$/b open
  b next
  :open
  s/\n/ @{\n/
  h
  s/^[^\n]*\n/ /
  t clear
  :clear
  s/^[^(]*[^A-Za-z0-9_]operator[^A-Za-z0-9_([:space:]]\{1,\}(.*$/operator/
  t named
  s/^[^(]*[^A-Za-z0-9_]\([A-Za-z_][A-Za-z0-9_]*\)[[:space:]]*(.*$/\1/
  :named
  s/^/G /
  x
  /\n[^(]*([[:space:]]*)/{
    x
    s/$/ E/
    b keyed
  }
  x
  s/$/ A/
  :keyed
  x
  :next
  P
  D
}

# A comment after a member or an enumerator documents it; only the comment's text is escaped.
:trail
/[;,][[:space:]]*\/\/ /{
  s|^\([^;,]*[;,]\)[[:space:]]*// |\1 ///< \n|
  :escape
  s/\n\([^\\@<>]*\)\([\\@<>]\)/\1\\\2\n/
  t escape
  s/\n//
}
