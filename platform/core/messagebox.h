// Modal message boxes: AfxMessageBox shows a text with a set of buttons and answers the button the
// person pressed. The box itself is the installed IMessageBoxService.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <string_view>

// Button sets (the low four bits of nType).
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_TYPEMASK = 0x000F;
// Icons.
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    // Shows the box modally and answers the button pressed (IDOK, IDCANCEL, IDYES or IDNO).
    virtual int ShowMessageBox(std::u16string_view text, std::u16string_view caption, UINT nType) = 0;
};

// Without a person to ask, the answer that changes least: IDOK for MB_OK, IDNO for MB_YESNO,
// IDCANCEL for MB_OKCANCEL and MB_YESNOCANCEL.
class CHeadlessMessageBox : public IMessageBoxService {
public:
    int ShowMessageBox(std::u16string_view text, std::u16string_view caption, UINT nType) override;
};

// The answer that changes least for a button set (see CHeadlessMessageBox).
int CautiousAnswer(UINT nType);
// True when nAnswer is one of the buttons of nType's button set.
bool IsAnswerOf(UINT nType, int nAnswer);

// Shows text in a message box captioned with the application's title. Button sets other than the
// four above are shown as MB_OK. An answer that is not a button of the box counts as the cautious
// answer, so a faulty service never confirms anything.
int AfxMessageBox(std::u16string_view text, UINT nType = MB_OK);

// The caption of every message box: the application's title (empty until the application sets it).
void SetMessageBoxCaption(std::u16string_view caption);
const std::u16string& GetMessageBoxCaption();
