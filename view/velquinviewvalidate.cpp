// CTVelquinView: validation. The check itself is the model's (model/xmlvalidation.h) and runs on
// another thread (view/validationjob.h); the view decides what is checked, keeps the problems
// (view/problemlist.h), shows them in the platform's problems pane and leads from a problem to
// its item (view/problemitem.h).
#include "model/xmlparser.h"
#include "platform/core/filedialog.h"
#include "platform/core/longwork.h"
#include "platform/core/messagebox.h"
#include "platform/core/settings.h"
#include "platform/docview/frame.h"
#include "view/problemitem.h"
#include "view/validationjob.h"
#include "view/velquinview.h"
#include "view/viewcommands.h"
#include "view/xmldocument.h"

#include <algorithm>

namespace {

// Where the settings keep each file's chosen schema or DTD (by the file's path), and whether
// opening a file checks it.
constexpr char16_t kSchemasSection[] = u"Schemas";
constexpr char16_t kValidationSection[] = u"Validation";
constexpr char16_t kValidateOnOpenEntry[] = u"ValidateOnOpen";

// Documents larger than this are not checked after each edit: bringing the model in line with
// a tree this large takes long enough for a person to notice, each time. F5 checks them.
constexpr std::uint64_t kMaxElementsCheckedAfterEdits = 100000;

bool ValidatesOnOpen() { return GetSettingsStore().GetProfileInt(kValidationSection, kValidateOnOpenEntry, 1) != 0; }

// True when the result holds only grammars that could not be read, or names none: what the
// open's check keeps to itself.
bool NamesNoReadableGrammar(const TValidationResult& result) {
    if (result.outcome == EValidationOutcome::NoGrammar) {
        return true;
    }
    return !result.problems.empty() &&
           std::all_of(result.problems.begin(), result.problems.end(),
                       [](const TValidationProblem& problem) { return problem.bUnreadGrammar; });
}

}  // namespace

void CTVelquinView::MapValidationCommands() {
    m_commandMap.OnCommand(ID_XML_VALIDATE, [this] { OnValidate(); });
    m_commandMap.OnCommand(ID_XML_CHOOSE_SCHEMA, [this] { OnChooseSchema(); });
    m_commandMap.OnCommand(ID_XML_OWN_GRAMMAR, [this] { OnUseOwnGrammar(); });
    m_commandMap.OnCommand(ID_XML_NEXT_PROBLEM, [this] { StepProblem(true); });
    m_commandMap.OnCommand(ID_XML_PREVIOUS_PROBLEM, [this] { StepProblem(false); });
    m_commandMap.OnCommand(ID_XML_VALIDATE_ON_OPEN, [] {
        GetSettingsStore().WriteProfileInt(kValidationSection, kValidateOnOpenEntry, ValidatesOnOpen() ? 0 : 1);
    });
    const auto enableWithTree = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_wndTree.GetRootItem() != nullptr); };
    m_commandMap.OnUpdate(ID_XML_VALIDATE, enableWithTree);
    m_commandMap.OnUpdate(ID_XML_CHOOSE_SCHEMA, enableWithTree);
    m_commandMap.OnUpdate(ID_XML_OWN_GRAMMAR, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(GetGrammarChoice().kind != EGrammarKind::DocumentOwn);
    });
    const auto enableWithProblems = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_problems.GetCount() > 0); };
    m_commandMap.OnUpdate(ID_XML_NEXT_PROBLEM, enableWithProblems);
    m_commandMap.OnUpdate(ID_XML_PREVIOUS_PROBLEM, enableWithProblems);
    m_commandMap.OnUpdate(ID_XML_VALIDATE_ON_OPEN, [](CCmdUI* pCmdUI) { pCmdUI->SetCheck(ValidatesOnOpen() ? 1 : 0); });
}

TGrammarChoice CTVelquinView::GetGrammarChoice() const {
    const CXMLDocument* pDoc = GetDocument();
    if (!pDoc || pDoc->GetPathName().empty()) {
        return m_unsavedChoice;
    }
    const std::u16string path = GetSettingsStore().GetProfileString(kSchemasSection, pDoc->GetPathName());
    if (path.empty()) {
        return {};
    }
    return {GrammarKindOfPath(path), path};
}

void CTVelquinView::KeepGrammarChoice(const TGrammarChoice& choice) {
    const CXMLDocument* pDoc = GetDocument();
    if (choice.kind == EGrammarKind::DocumentOwn || !pDoc || pDoc->GetPathName().empty() ||
        GetGrammarChoice().path == choice.path) {
        return;
    }
    GetSettingsStore().WriteProfileString(kSchemasSection, pDoc->GetPathName(), choice.path);
    m_unsavedChoice = {};
}

void CTVelquinView::OnValidate() { StartValidation(true); }

void CTVelquinView::OnChooseSchema() {
    CFileDialog dialog(TRUE, {}, GetGrammarChoice().path, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       u"XML Schemas and DTDs (*.xsd, *.dtd)|*.xsd;*.dtd|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const std::u16string path = dialog.GetPathName();
    const CXMLDocument* pDoc = GetDocument();
    if (pDoc && !pDoc->GetPathName().empty()) {
        GetSettingsStore().WriteProfileString(kSchemasSection, pDoc->GetPathName(), path);
    } else {
        m_unsavedChoice = {GrammarKindOfPath(path), path};
    }
    ReadGrammar(true);
    StartValidation(true);
}

void CTVelquinView::OnUseOwnGrammar() {
    const CXMLDocument* pDoc = GetDocument();
    if (pDoc && !pDoc->GetPathName().empty()) {
        GetSettingsStore().RemoveProfileEntry(kSchemasSection, pDoc->GetPathName());
    }
    m_unsavedChoice = {};
    ReadGrammar(true);
    StartValidation(true);
}

bool CTVelquinView::PrepareValidationInput(TValidationJob& job, bool bQuiet) {
    CXMLDocument* pDoc = GetDocument();
    job.input.documentPath = pDoc->GetPathName();
    // A tree that stands as the file was read or saved is what the file holds.
    if (IsTreeClean() && !job.input.documentPath.empty()) {
        return true;
    }
    if (!BringModelInLine(bQuiet)) {
        return false;
    }
    auto pBytes = std::make_shared<std::string>();
    const int nResult = pDoc->RunOnModelAndWait([&pBytes](TXMLParser& parser) { return parser.SaveToBytes(*pBytes); });
    if (nResult != XML_OK) {
        if (!bQuiet) {
            ShowStatus(u"Cannot validate: " + std::u16string(XMLResultText(nResult)));
        }
        return false;
    }
    job.input.pBytes = std::move(pBytes);
    return true;
}

void CTVelquinView::StartValidation(bool bShown, bool bQuiet) {
    CXMLDocument* pDoc = GetDocument();
    if (!pDoc || !GetParser() || IsBusy() || !m_wndTree.GetRootItem()) {
        return;
    }
    AbandonValidation();
    auto pJob = std::make_shared<TValidationJob>();
    pJob->pView = this;
    pJob->bShown = bShown;
    pJob->bQuietWithoutGrammar = bQuiet;
    pJob->choice = GetGrammarChoice();
    if (!PrepareValidationInput(*pJob, !bShown)) {
        return;
    }
    pJob->treeVersion = m_wndTree.GetContentVersion();
    pJob->pWorker = std::make_shared<TXMLValidator>();
    m_pValidation = pJob;
    RunGrammarWork(pJob, &CTVelquinView::OnValidationEnded);
}

void CTVelquinView::AbandonValidation() {
    if (!m_pValidation) {
        return;
    }
    m_pValidation->pView = nullptr;
    m_pValidation->progress.Cancel();
    m_pValidation.reset();
}

void CTVelquinView::OnValidationEnded(TValidationJob& job) {
    job.pView = nullptr;
    m_pValidation.reset();
    if (job.result.outcome == EValidationOutcome::Cancelled) {
        return;
    }
    if (job.bQuietWithoutGrammar && NamesNoReadableGrammar(job.result)) {
        return;
    }
    m_bFollowEdits = true;
    m_bToldNotFollowing = false;
    m_nValidatedVersion = job.treeVersion;
    m_problems.SetResult(std::move(job.result));
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && pFrame->GetTopLevelFrame()->GetActiveFrame() == pFrame) {
        ShowProblemsInPane();
        ShowStatus(m_problems.StatusText());
    }
    // The tree changed while the check ran: it is checked again.
    if (m_wndTree.GetContentVersion() != m_nValidatedVersion) {
        OnTreeEdited();
    }
}

void CTVelquinView::ShowProblemsInPane() {
    AfxGetProblemsPane().ShowProblems(this, *this, m_problems.Rows(), m_problems.GetCurrent());
}

bool CTVelquinView::HoldsCut() const { return m_bindings.CutAwaitsWriteBack(); }

void CTVelquinView::OnTreeEdited() {
    // A check after an edit brings the model in line with the tree, which would take the
    // elements a cut took out of the document while the view still stands for them as before.
    // It waits until a save or a Validate has done so.
    if (!m_bFollowEdits || m_bRecheckPending || HoldsCut() || m_wndTree.GetContentVersion() == m_nValidatedVersion) {
        return;
    }
    if (const CXMLDocument* pDoc = GetDocument(); pDoc && pDoc->GetElementCount() > kMaxElementsCheckedAfterEdits) {
        // Said once per check: a large tree reports each item an edit removes.
        if (!m_bToldNotFollowing) {
            m_bToldNotFollowing = true;
            ShowStatus(u"The tree changed since it was validated: F5 validates it again");
        }
        return;
    }
    // Edits made in one go are checked once, after them.
    m_bRecheckPending = true;
    std::weak_ptr<bool> pAlive = m_pAlive;
    GetLongWorkService().RunInSlices([this, pAlive] {
        if (pAlive.expired()) {
            return false;
        }
        // The check waits while the view is busy (a save, a write-back): it runs after.
        if (IsBusy()) {
            return true;
        }
        m_bRecheckPending = false;
        if (!HoldsCut() && m_wndTree.GetContentVersion() != m_nValidatedVersion) {
            StartValidation(false);
        }
        return false;
    });
}

void CTVelquinView::ValidateOnOpen() {
    const CXMLDocument* pDoc = GetDocument();
    if (!pDoc || pDoc->GetViews().size() != 1 || pDoc->GetPathName().empty() || !ValidatesOnOpen()) {
        return;
    }
    StartValidation(true, true);
}

bool CTVelquinView::GoToProblem(int nRow) {
    if (!m_problems.SetCurrent(nRow)) {
        return false;
    }
    const TValidationProblem& problem = m_problems.Problems()[static_cast<std::size_t>(nRow)];
    AfxGetProblemsPane().SetCurrentProblem(this, nRow);
    ShowStatus(SeverityText(problem.severity) + u": " + problem.message);
    const HTREEITEM hItem = FindProblemItem(m_wndTree, problem.elementPath, problem.attribute);
    if (!hItem) {
        return false;
    }
    m_wndTree.EnsureVisible(hItem);
    m_wndTree.SelectItem(hItem);
    m_wndTree.EnsureVisible(hItem);
    return true;
}

void CTVelquinView::StepProblem(bool bForward) {
    const int nRow = m_problems.Step(bForward);
    if (nRow >= 0) {
        GoToProblem(nRow);
    }
}

void CTVelquinView::OnProblemChosen(int nRow) {
    if (GoToProblem(nRow)) {
        m_wndTree.SetFocus();
    }
}
