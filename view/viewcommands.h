// The command ids of the XML view's own commands; the framework's ids (File, Edit, Window, View
// and App commands) are in platform/core/cmdids.h. The application's menus, toolbar and main frame
// offer these too.
#pragma once

#include "platform/core/wintypes.h"

// Opens the product's web page in the desktop's browser.
constexpr UINT ID_OPEN_WEB_PAGE = 32773;
// Finds the previous item that matches the find bar's text (Shift+F3).
constexpr UINT ID_EDIT_FIND_PREVIOUS = 32774;
// Expands the current item (the document element when none is current) and everything below it.
constexpr UINT ID_VIEW_EXPAND_ALL = 32780;
// Collapses the current item (the document element when none is current) and everything below it.
constexpr UINT ID_VIEW_COLLAPSE_ALL = 32781;
// Reads the active document again from its file (File > Reload).
constexpr UINT ID_FILE_RELOAD = 32790;

// Validation (view/velquinviewvalidate.cpp).
// Validates the document as the tree stands (F5).
constexpr UINT ID_XML_VALIDATE = 32800;
// Chooses a schema or DTD to validate this file against, remembered for the file.
constexpr UINT ID_XML_CHOOSE_SCHEMA = 32801;
// Forgets the chosen schema or DTD: the document's own grammar counts again.
constexpr UINT ID_XML_OWN_GRAMMAR = 32802;
// Selects the item of the next (F8) or previous (Shift+F8) problem.
constexpr UINT ID_XML_NEXT_PROBLEM = 32803;
constexpr UINT ID_XML_PREVIOUS_PROBLEM = 32804;
// Turns validating on open on and off (a setting).
constexpr UINT ID_XML_VALIDATE_ON_OPEN = 32805;

// Puts the current item's absolute XPath on the clipboard (Edit > Copy XPath).
constexpr UINT ID_EDIT_COPY_XPATH = 32810;
// Opens the find bar with its replace row (Edit > Replace, Ctrl+H).
constexpr UINT ID_EDIT_REPLACE = 32811;

// Guidance from the document's grammar (view/velquinviewgrammar.cpp).
// Lists the elements and attributes the grammar allows under the current element and inserts
// the one chosen (Edit > Insert...).
constexpr UINT ID_EDIT_INSERT_FROM_GRAMMAR = 32845;

// Every kind of node as items (view/velquinviewallnodes.cpp).
// Shows comments, processing instructions, CDATA sections and text as items (a setting).
constexpr UINT ID_VIEW_ALL_NODES = 32850;
// Insert a comment, processing instruction, CDATA section or text item.
constexpr UINT ID_EDIT_INSERT_COMMENT = 32851;
constexpr UINT ID_EDIT_INSERT_INSTRUCTION = 32852;
constexpr UINT ID_EDIT_INSERT_CDATA = 32853;
constexpr UINT ID_EDIT_INSERT_TEXT = 32854;
