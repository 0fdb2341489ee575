// A menu as text, one entry per line, popups indented below their entry:
//   Rename\tF2 [1] (default)
//   Add >
//     New Root Item\tShift+INS [5]
//   -----
// A tab in an entry's text shows as \t; states follow the id: (default) (grayed) (disabled) (checked).
#pragma once

#include <string>

class CMenu;

std::string DumpMenu(const CMenu& menu);
