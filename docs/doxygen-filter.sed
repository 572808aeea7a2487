# Turns the headers' own comments into Doxygen's, as Doxygen reads each public header: a line
# comment becomes a documentation comment of the declaration below it, a comment after a
# member or an enumerator documents that member. Characters Doxygen would read as commands or
# markup (the paths' backslashes, '@', '<', '>') are escaped, so the text shows as written.
#
# A comment above a run of one-line declarations of one function (its overloads, or a family
# of operators) speaks for the whole run, as the headers write it: the run becomes a member
# group ("@{" at the end of the comment, "///@}" at the end of the run's last line), and
# DISTRIBUTE_GROUP_DOC hands the comment to every member of the group that has none of its
# own. Its members take the same arguments or none alike, so a getter does not join its setter,
# and a deleted copy or a destructor never joins the constructors; a member with a comment of
# its own after it is left out, since the group's end cannot follow that comment. (Other
# placements of the markers either hand nothing on or stop Doxygen from reporting the
# undocumented names that follow the group.) The hold space carries
# "G name E" (no arguments) or "G name A" while a run is open. No line is added or removed, so
# Doxygen's line numbers are the header's.

# A section heading ("// --- Frames ---") stays a plain comment: it belongs to no declaration.
/^[[:space:]]*\/\/ ---.*---[[:space:]]*$/b

# A comment line: escaped and made a documentation comment. When the line below is a one-line
# function declaration, a run opens, named after that function.
/^[[:space:]]*\/\/\( \|$\)/{
  s/\\/\\\\/g
  s/@/\\@/g
  s/</\\</g
  s/>/\\>/g
  s|^\([[:space:]]*\)//|\1///|
  $b
  N
  /\n[[:space:]]*\(return\|if\|for\|while\|switch\|throw\|else\|case\|do\|delete\)[^A-Za-z0-9_]/b next
  /\n[[:space:]]*[A-Za-z_~][^{}\n]*([^{}\n]*;[[:space:]]*$/b open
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
/[;,][[:space:]]*\/\/ /{
  s|^\([^;,]*[;,]\)[[:space:]]*// |\1 ///< \n|
  :escape
  s/\n\([^\\@<>]*\)\([\\@<>]\)/\1\\\2\n/
  t escape
  s/\n//
}

# A member of an open run: the run goes on when the next line declares the same function
# alike, and closes at the end of this line otherwise.
x
/^G /!{
  x
  b
}
x
$b close
N
x
G
/^G \([^\n ]*\) E\n[^\n]*\n[^(\n]*[^A-Za-z0-9_~\n]\1[^A-Za-z0-9_(\n[:space:]]*([[:space:]]*)/b member
/^G \([^\n ]*\) A\n[^\n]*\n[^(\n]*[^A-Za-z0-9_~\n]\1[^A-Za-z0-9_(\n[:space:]]*([[:space:]]*[^)[:space:]]/b member
b ends
:member
/\n[^\n]*= *delete *;[^\n]*$/b ends
/\n[[:space:]]*[A-Za-z_~][^{}\n]*([^{}\n]*;[[:space:]]*$/b same
/\n[[:space:]]*[A-Za-z_~][^{}\n]*([^{}\n]*{[^{}\n]*}[;[:space:]]*$/b same
:ends
s/^[^\n]*\n//
:close
s|^[^\n]*|& ///@}|
x
s/.*//
x
P
D
:same
h
s/^[^\n]*\n//
x
s/\n.*//
x
P
D
