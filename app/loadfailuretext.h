// How the editor words a failure of the model to read or write a file: the model's reason, after
// the line and column of a parse error ("line 3, column 7: expected end of tag 'a'"), and the
// lines a failure message carries under its first line.
#pragma once

#include <string>
#include <string_view>

class TXMLParser;

// The model's reason for its last failure, after the line and column when it has them.
std::u16string ModelFailureReason(TXMLParser& parser);

// "\n\n" + the file as shown (its name, or its full path where the folder matters) + "\n" + the
// model's reason.
std::u16string FailureDetail(TXMLParser& parser, std::u16string_view shownFile);
