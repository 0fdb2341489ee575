#pragma once

#include <xercesc/dom/DOMDocument.hpp>

#include "model/attributeorder.h"
#include "model/fileform.h"

// Reads the file a document was just parsed from once more, for how it was laid out where the DOM
// keeps no trace: how its start tags laid out their attributes (model/starttagscanner.h), of
// which it notes in order the layouts that are not the writer's form, and the white space between
// its top-level nodes, which goes into the file's form (TFileForm::gaps). The i-th start tag of the file belongs to the
// i-th element of the document in document order, leaving out the elements that entity references brought. Each tag is
// checked against its element (the name, when it is ASCII, and the number of attributes it gave); at the first that
// does not fit (the file changed meanwhile, say) no further layout is noted. Files in an encoding other than UTF-8,
// UTF-16 and those of one byte per character that keep ASCII are not read. Costs: the file mapped into memory (no copy
// but for UTF-16), one pass over it and over the document's elements.
void ReadFileLayout(const XERCES_CPP_NAMESPACE::DOMDocument& document, const XMLCh* path, TAttributeOrder& order,
                    TFileForm& fileForm);
