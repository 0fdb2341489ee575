// The icons of the XML tree while it shows every kind of node: one per kind of item, drawn here
// from small pixel patterns (an element, an attribute, a group, a comment, a processing
// instruction, a CDATA section, text), 16 by 16 pixels each.
#pragma once

#include "view/xmlitemrole.h"

class CImageList;

// The list of the icons, made once; the tree does not own it.
CImageList& NodeIcons();
// The icon of an item of that role.
int NodeIconOf(EItemRole role);
