#pragma once
// Outside text echoed in a message: a malformed deal, a line of a data file. It may hold anything, so the
// message shows a short excerpt that a terminal or a message box displays as it is.

#include <string>
#include <string_view>

namespace vasterel {

// The start of `texte` in about `caracteres` characters as shown, followed by "…" when it is longer. Whole
// UTF-8 characters are kept; control characters, invisible marks and bytes that are not UTF-8 are written
// escaped (\t, \0, \x1b, \u009b, \ufeff), so a NUL does not cut the message short and an escape sequence does
// not reach the terminal.
std::string ExtraitLisible(std::string_view texte, size_t caracteres = 80);
// The first character of `texte` (a whole UTF-8 character, or one byte), written as ExtraitLisible writes it.
std::string CaractereLisible(std::string_view texte);

} // namespace vasterel
