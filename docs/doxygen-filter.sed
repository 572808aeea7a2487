# Turns the headers' own comments into Doxygen's, as Doxygen reads each public header: a line
# comment becomes a documentation comment of the declaration below it, a comment after a
# member or an enumerator documents that member. Characters Doxygen would read as commands or
# markup (the paths' backslashes, '@', '<', '>') are escaped, so the text shows as written.
/^[[:space:]]*\/\/\( \|$\)/{
  s/\\/\\\\/g
  s/@/\\@/g
  s/</\\</g
  s/>/\\>/g
  s|^\([[:space:]]*\)//|\1///|
  b
}
/[;,][[:space:]]*\/\/ /{
  h
  s|^[^;,]*[;,][[:space:]]*// ||
  s/\\/\\\\/g
  s/@/\\@/g
  s/</\\</g
  s/>/\\>/g
  x
  s|^\([^;,]*[;,]\)[[:space:]]*// .*$|\1 ///< |
  G
  s/\n//
}
