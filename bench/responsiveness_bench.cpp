// The editor's window while a generated 100 MB document opens and saves (File > Save after an
// edit: the tree written back into the model, then the file), in the real Qt window
// (run it under a display, Xvfb will do): a probe timer asks to run every 10 ms and the gaps
// between its runs say how long the window could not answer. Also the time to a filled tree with
// the off-thread load and sliced fill, the same open run at once without them, a bare
// XercesDOMParser parse of the file, the peak memory of the open and of the save, the memory
// held before and after the save, and the time to close the document with the memory held after.
// The edits before the saves are made as a person makes them (a label edit ended with Enter): one
// rename, then 1,000 scattered renames and attribute values, each save against a bare DOM write of
// the same document in the same run.
// A second benchmark expands the whole tree of the same document (keypad * on the document
// element), then times each of 50 arrow keys, 20 wheel notches and 50 mouse moves on the fully
// expanded tree from the event's arrival to the end of its repaint and of the idle pass that
// brings the command state in step, and collapses the tree again (keypad -); then View > Expand All
// and View > Collapse All of the document element. A letter that no label begins with is typed
// too, with the longest gap of the probe while type-to-find looks for it.
// Then Validate on the same document against a schema chosen for it, probed the same way, against
// a bare validating parse of the file against that schema.
#include "app/resource.h"
#include "app/velquin.h"
#include "app/velquindoc.h"
#include "baselines.h"
#include "benchdocuments.h"
#include "benchmemory.h"
#include "gui/services/idlescheduler.h"
#include "gui/services/qtlongwork.h"
#include "gui/services/qtplatformservices.h"
#include "gui/widgets/mainwindow.h"
#include "gui/widgets/treewidget.h"
#include "gui/widgets/viewwidget.h"
#include "model/xmlparserxerces.h"
#include "platform/core/services.h"
#include "platform/core/settings.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/document.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "view/velquinview.h"
#include "view/viewcommands.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProbeMs = 10;

// Bytes resident now.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / kMegabyte;
}

// Records the gaps between the runs of a 10 ms timer while it lives.
class CProbe {
public:
    CProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kProbeMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            m_vecGapsMs.push_back(std::chrono::duration<double, std::milli>(now - m_last).count());
            m_last = now;
        });
        m_last = Clock::now();
        m_timer.start();
    }
    double MaxGapMs() const {
        return m_vecGapsMs.empty() ? 0 : *std::max_element(m_vecGapsMs.begin(), m_vecGapsMs.end());
    }
    // How late the 99th percentile of the runs came, past the 10 ms asked for.
    double P99LatenessMs() const {
        if (m_vecGapsMs.empty()) return 0;
        std::vector<double> sorted = m_vecGapsMs;
        std::sort(sorted.begin(), sorted.end());
        return std::max(0.0, sorted[sorted.size() * 99 / 100] - kProbeMs);
    }

private:
    QTimer m_timer;
    std::vector<double> m_vecGapsMs;
    Clock::time_point m_last;
};

// Handles events until done() answers true.
template <typename Done>
void RunUntil(Done&& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A run of work with the probe going: how long work took, and the probe's longest gap and 99th
// percentile lateness until settle (the events work left behind) has run too.
struct TProbedRun {
    double dSeconds = 0;
    double dMaxGapMs = 0;
    double dP99LatenessMs = 0;
};

template <typename Work, typename Settle>
TProbedRun RunProbed(Work&& work, Settle&& settle) {
    CProbe probe;
    const Clock::time_point start = Clock::now();
    work();
    TProbedRun run;
    run.dSeconds = SecondsSince(start);
    settle();
    run.dMaxGapMs = probe.MaxGapMs();
    run.dP99LatenessMs = probe.P99LatenessMs();
    return run;
}

template <typename Work>
TProbedRun RunProbed(Work&& work) {
    return RunProbed(std::forward<Work>(work), [] {});
}

// The editor, as the program runs it.
struct TEditor {
    CTVelquinApp app;
    CMainWindow window;
    std::unique_ptr<CQtPlatformServices> services = InstallQtPlatformServices(&window, window.GetIdleScheduler());
    CQtLongWork longWork{window.GetIdleScheduler()};
    PlatformServices previous;

    TEditor() {
        app.InitInstance();
        window.AttachFrame(dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd), IDR_MAINFRAME);
        window.show();
    }
    ~TEditor() {
        CloseAll();
        window.DetachFrame();
    }
    void UseLongWork(bool bOn) {
        PlatformServices services = GetPlatformServices();
        services.pLongWork = bOn ? &longWork : nullptr;
        InstallPlatformServices(services);
    }
    CTVelquinView* View() {
        auto* pFrame = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
        CMDIChildWnd* pChild = pFrame ? pFrame->MDIGetActive() : nullptr;
        return pChild ? dynamic_cast<CTVelquinView*>(pChild->GetActiveView()) : nullptr;
    }
    bool Filled() {
        CTVelquinView* pView = View();
        return pView && !pView->IsBusy() && pView->GetTreeCtrl().GetRootItem();
    }
    void CloseAll() {
        for (CDocument* pDoc : app.GetDocManager().GetDocuments()) {
            pDoc->SetModifiedFlag(FALSE);
            pDoc->OnCloseDocument();
        }
        app.OnIdle(0);
        QCoreApplication::processEvents();
    }
};

// Gives hItem the label text through the tree's label edit, as F2, typing and Enter do.
void EditLabelAsTyped(CTreeCtrl& tree, HTREEITEM hItem, std::u16string_view text) {
    if (CEdit* pEdit = tree.EditLabel(hItem)) {
        pEdit->SetWindowText(text);
        tree.EndEditLabelNow(FALSE);
    }
}

// 1,000 label edits spread over the tree: half of them element renames, half attribute values.
void EditScatteredLabels(CTreeCtrl& tree) {
    std::vector<HTREEITEM> elements;
    std::vector<HTREEITEM> attributes;
    std::vector<HTREEITEM> pending{tree.GetRootItem()};
    while (!pending.empty()) {
        const HTREEITEM hElement = pending.back();
        pending.pop_back();
        const HTREEITEM hAttributes = tree.GetChildItem(hElement);
        const HTREEITEM hChildren = hAttributes ? tree.GetNextSiblingItem(hAttributes) : nullptr;
        for (HTREEITEM h = hAttributes ? tree.GetChildItem(hAttributes) : nullptr; h; h = tree.GetNextSiblingItem(h)) {
            attributes.push_back(h);
        }
        if (hElement != tree.GetRootItem()) elements.push_back(hElement);
        for (HTREEITEM h = hChildren ? tree.GetChildItem(hChildren) : nullptr; h; h = tree.GetNextSiblingItem(h)) {
            pending.push_back(h);
        }
    }
    constexpr std::size_t kPerKind = 500;
    for (std::size_t i = 0; i < kPerKind && !elements.empty(); ++i) {
        EditLabelAsTyped(tree, elements[i * elements.size() / kPerKind], u"renamed");
    }
    for (std::size_t i = 0; i < kPerKind && !attributes.empty(); ++i) {
        EditLabelAsTyped(tree, attributes[i * attributes.size() / kPerKind], u"changed=value");
    }
}

// File > Save of the view's edits, in seconds, and a bare DOM write of the saved document.
struct TSaveAgainstBare {
    double dSaveSeconds = 0;
    double dBareSeconds = 0;
};
TSaveAgainstBare SaveAgainstBareWrite(CTVelquinView& view, const std::filesystem::path& bareOutput) {
    TSaveAgainstBare result;
    view.SetModified(TRUE);
    const Clock::time_point start = Clock::now();
    view.SaveThisWindow();
    result.dSaveSeconds = SecondsSince(start);
    TXMLNode root;
    if (view.GetDocument()->GetParser()->GetRoot(&root) == XML_OK) {
        result.dBareSeconds = BareSaveSeconds(root.GetDOMNode()->getOwnerDocument(), bareOutput);
    }
    return result;
}

TBenchDocuments& Documents() {
    static TBenchDocuments s_documents("tvq_responsiveness_");
    return s_documents;
}

void BM_OpenAndSaveInTheWindow(benchmark::State& state) {
    const std::filesystem::path& path = Documents().Document(100);
    TEditor editor;
    for (auto _ : state) {
        // A first open that touches the memory pages afresh, so that neither measured open pays
        // for that alone.
        editor.app.OpenDocumentFile(path.u16string());
        editor.CloseAll();
        // The same open at once, without the thread and the slices.
        editor.UseLongWork(false);
        Clock::time_point start = Clock::now();
        editor.app.OpenDocumentFile(path.u16string());
        const double dPlainSeconds = SecondsSince(start);
        editor.CloseAll();

        // The open as the editor runs it, probed, of a copy that the save below writes over.
        const std::filesystem::path copy = Documents().Output("saved.xml");
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        editor.UseLongWork(true);
        const TProbedRun open = RunProbed([&] {
            editor.app.OpenDocumentFile(copy.u16string());
            RunUntil([&] { return editor.Filled(); });
        });
        const double dOpenSeconds = open.dSeconds;
        const double dOpenMaxGap = open.dMaxGapMs;
        const double dOpenP99 = open.dP99LatenessMs;
        const double dOpenPeak = static_cast<double>(PeakResidentBytes()) / kMegabyte;

        // The save as File > Save runs it after an edit (the write-back of the tree, then the
        // file), probed, with the memory before and after.
        CTVelquinView& view = *editor.View();
        CTreeCtrl& tree = view.GetTreeCtrl();
        EditLabelAsTyped(tree, tree.GetRootItem(), tree.GetItemText(tree.GetRootItem()) + u"-saved");
        view.SetModified(TRUE);
        const double dBeforeSave = ResidentMegabytes();
        const TProbedRun save = RunProbed([&] { view.SaveThisWindow(); }, [] { QCoreApplication::processEvents(); });
        const double dSaveSeconds = save.dSeconds;
        const double dSaveMaxGap = save.dMaxGapMs;
        const double dSaveP99 = save.dP99LatenessMs;
        const double dAfterSave = ResidentMegabytes();
        const double dSavePeak = static_cast<double>(PeakResidentBytes()) / kMegabyte;
        const std::filesystem::path bareOutput = Documents().Output("bare-save.xml");
        // A save without an edit against the bare write, then one more edit, then 1,000 edits.
        const TSaveAgainstBare unedited = SaveAgainstBareWrite(view, bareOutput);
        state.counters["unedited_save_s"] = unedited.dSaveSeconds;
        state.counters["unedited_vs_bare"] = unedited.dSaveSeconds / unedited.dBareSeconds;
        const double dOneEditBare = unedited.dBareSeconds;
        EditLabelAsTyped(tree, tree.GetRootItem(), tree.GetItemText(tree.GetRootItem()) + u"-again");
        const TSaveAgainstBare oneEdit = SaveAgainstBareWrite(view, bareOutput);
        EditScatteredLabels(tree);
        const TSaveAgainstBare scattered = SaveAgainstBareWrite(view, bareOutput);
        state.counters["one_edit_save_s"] = oneEdit.dSaveSeconds;
        state.counters["one_edit_bare_write_s"] = std::min(dOneEditBare, oneEdit.dBareSeconds);
        state.counters["one_edit_vs_bare"] = oneEdit.dSaveSeconds / std::min(dOneEditBare, oneEdit.dBareSeconds);
        state.counters["edits_1000_save_s"] = scattered.dSaveSeconds;
        state.counters["edits_1000_bare_write_s"] = scattered.dBareSeconds;
        state.counters["edits_1000_vs_bare"] = scattered.dSaveSeconds / scattered.dBareSeconds;
        start = Clock::now();
        editor.CloseAll();
        const double dCloseSeconds = SecondsSince(start);
        const double dAfterClose = ResidentMegabytes();
        state.counters["close_s"] = dCloseSeconds;
        state.counters["rss_after_close_MB"] = dAfterClose;

        const TBareParse bare = BareParse(path);
        state.counters["open_s"] = dOpenSeconds;
        state.counters["open_plain_s"] = dPlainSeconds;
        state.counters["bare_parse_cpu_s"] = bare.m_dCpuSeconds;
        state.counters["open_vs_plain"] = dOpenSeconds / dPlainSeconds;
        state.counters["open_vs_bare"] = dOpenSeconds / bare.m_dCpuSeconds;
        state.counters["open_max_gap_ms"] = dOpenMaxGap;
        state.counters["open_p99_late_ms"] = dOpenP99;
        state.counters["open_peak_MB"] = dOpenPeak;
        state.counters["save_s"] = dSaveSeconds;
        state.counters["save_max_gap_ms"] = dSaveMaxGap;
        state.counters["save_p99_late_ms"] = dSaveP99;
        state.counters["save_peak_MB"] = dSavePeak;
        state.counters["rss_before_save_MB"] = dBeforeSave;
        state.counters["rss_after_save_MB"] = dAfterSave;
    }
}

// A schema that the generated documents are valid against: any of their element names in any
// order, with text, under the document element, each with its optional attributes.
constexpr char kGeneratedSchema[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:complexType name="node" mixed="true">
    <xs:choice minOccurs="0" maxOccurs="unbounded">
      <xs:element name="section" type="node"/><xs:element name="group" type="node"/>
      <xs:element name="item" type="node"/><xs:element name="entry" type="node"/>
      <xs:element name="part" type="node"/><xs:element name="note" type="node"/>
      <xs:element name="record" type="node"/><xs:element name="field" type="node"/>
    </xs:choice>
    <xs:attribute name="id" type="xs:string"/><xs:attribute name="kind" type="xs:string"/>
    <xs:attribute name="ref" type="xs:string"/><xs:attribute name="lang" type="xs:string"/>
  </xs:complexType>
  <xs:element name="catalog" type="node"/>
</xs:schema>
)";

void BM_ValidateInTheWindow(benchmark::State& state) {
    const std::filesystem::path& path = Documents().Document(100);
    const std::filesystem::path schema = Documents().Output("generated.xsd");
    std::ofstream(schema) << kGeneratedSchema;
    TEditor editor;
    // The choice of schema lives in settings of the run's own; the open does not validate.
    CMemorySettingsStore settings;
    PlatformServices services = GetPlatformServices();
    ISettingsStore* const pPreviousSettings = services.pSettings;
    services.pSettings = &settings;
    InstallPlatformServices(services);
    settings.WriteProfileString(u"Schemas", path.u16string(), schema.u16string());
    settings.WriteProfileInt(u"Validation", u"ValidateOnOpen", 0);
    editor.UseLongWork(true);
    editor.app.OpenDocumentFile(path.u16string());
    RunUntil([&] { return editor.Filled(); });
    CTVelquinView& view = *editor.View();
    for (auto _ : state) {
        double dBareSeconds = BareValidatingParseSeconds(path, schema);
        const TProbedRun check = RunProbed(
            [&] {
                view.OnCmdMsg(ID_XML_VALIDATE, CN_COMMAND, nullptr, nullptr);
                RunUntil([&] { return !view.IsValidating(); });
            },
            [] { QCoreApplication::processEvents(); });
        const double dSeconds = check.dSeconds;
        const double dMaxGap = check.dMaxGapMs;
        const double dP99 = check.dP99LatenessMs;
        const TProblemList& problems = view.GetProblems();
        if (!problems.HasResult() || problems.GetResult().outcome != EValidationOutcome::Valid) {
            state.SkipWithError("the generated document did not validate");
        }
        // The bare parse again after, and the faster of the two counts: the machine's load moves both.
        dBareSeconds = std::min(dBareSeconds, BareValidatingParseSeconds(path, schema));
        state.counters["validate_s"] = dSeconds;
        state.counters["bare_validating_parse_s"] = dBareSeconds;
        state.counters["validate_vs_bare"] = dSeconds / dBareSeconds;
        state.counters["validate_max_gap_ms"] = dMaxGap;
        state.counters["validate_p99_late_ms"] = dP99;
        state.counters["validate_peak_MB"] = static_cast<double>(PeakResidentBytes()) / kMegabyte;
    }
    editor.CloseAll();
    // The store that was there before goes back (the benchmarks after this one and the editor's
    // end read settings), with the rest of the services as they are now.
    services = GetPlatformServices();
    services.pSettings = pPreviousSettings;
    InstallPlatformServices(services);
}

// Processor time of this thread, in milliseconds: other processes on a shared machine leave it be.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Handles everything the event loop holds now: posted events, repaints, the idle pass.
void DrainEvents(CIdleScheduler& idle) {
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (idle.IsIdlePending() || idle.IsDeliveryPending());
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The processor time of each input, from its arrival to the end of what it caused.
class CInputTimes {
public:
    explicit CInputTimes(CIdleScheduler& idle) : m_idle(idle) {}
    template <typename Post>
    void Time(Post&& post) {
        const double start = ThreadCpuMs();
        post();
        DrainEvents(m_idle);
        m_vecMs.push_back(ThreadCpuMs() - start);
    }
    double MaxMs() const { return m_vecMs.empty() ? 0 : *std::max_element(m_vecMs.begin(), m_vecMs.end()); }
    double P99Ms() const {
        if (m_vecMs.empty()) return 0;
        std::vector<double> sorted = m_vecMs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    }

private:
    CIdleScheduler& m_idle;
    std::vector<double> m_vecMs;
};

CTreeWidget* TreeWidgetOf(CMainWindow& window) {
    for (CViewWidget* pViewWidget : window.findChildren<CViewWidget*>()) {
        if (pViewWidget->isVisible() && pViewWidget->GetTreeWidget()) return pViewWidget->GetTreeWidget();
    }
    return nullptr;
}

void PostKey(QWidget* pWidget, int nKey, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QCoreApplication::postEvent(pWidget, new QKeyEvent(QEvent::KeyPress, nKey, modifiers, text));
    QCoreApplication::postEvent(pWidget, new QKeyEvent(QEvent::KeyRelease, nKey, modifiers, text));
}

// Expands or collapses the caret's subtree with the keypad key, probed: the seconds until the
// tree stands still and the longest gap of the probe meanwhile.
void ExpandOrCollapseAll(CIdleScheduler& idle, QWidget* pTreeWidget, CTreeCtrl& tree, bool bExpand, double* pSeconds,
                         double* pMaxGapMs) {
    const std::int64_t nRowsBefore = tree.GetScrollInfo(SB_VERT).nMax;
    const TProbedRun run = RunProbed([&] {
        if (bExpand)
            PostKey(pTreeWidget, Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*"));
        else
            PostKey(pTreeWidget, Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
        RunUntil([&] { return tree.GetScrollInfo(SB_VERT).nMax != nRowsBefore; });
        DrainEvents(idle);
    });
    *pSeconds = run.dSeconds;
    *pMaxGapMs = run.dMaxGapMs;
}

// View > Expand All or Collapse All of the caret's subtree, chosen from the menu, probed.
void ExpandOrCollapseByMenu(CIdleScheduler& idle, CWnd* pFrame, CTreeCtrl& tree, UINT nID, double* pSeconds,
                            double* pMaxGapMs) {
    const std::int64_t nRowsBefore = tree.GetScrollInfo(SB_VERT).nMax;
    const TProbedRun run = RunProbed([&] {
        pFrame->PostMessage(WM_COMMAND, nID);
        RunUntil([&] { return tree.GetScrollInfo(SB_VERT).nMax != nRowsBefore; });
        DrainEvents(idle);
    });
    *pSeconds = run.dSeconds;
    *pMaxGapMs = run.dMaxGapMs;
}

void BM_InputOnExpandedTree(benchmark::State& state) {
    const std::filesystem::path& path = Documents().Document(100);
    TEditor editor;
    CIdleScheduler& idle = editor.window.GetIdleScheduler();
    editor.UseLongWork(true);  // as the program runs: the open and the long searches go between events
    for (auto _ : state) {
        editor.app.OpenDocumentFile(path.u16string());
        RunUntil([&] { return editor.Filled(); });
        DrainEvents(idle);
        CTreeWidget* pWidget = TreeWidgetOf(editor.window);
        if (!pWidget) {
            state.SkipWithError("no tree widget");
            return;
        }
        CTreeCtrl& tree = editor.View()->GetTreeCtrl();
        pWidget->setFocus();
        tree.SelectItem(tree.GetRootItem());
        DrainEvents(idle);

        double dExpandSeconds = 0;
        double dExpandGapMs = 0;
        ExpandOrCollapseAll(idle, pWidget, tree, true, &dExpandSeconds, &dExpandGapMs);
        const int nRows = tree.GetScrollInfo(SB_VERT).nMax + 1;

        // The inputs in the middle of the tree: the caret there, then arrows, the wheel, the mouse.
        tree.SetScrollPos(SB_VERT, nRows / 2);
        tree.SelectItem(tree.GetFirstVisibleItem());
        DrainEvents(idle);
        QWidget* pViewport = pWidget->viewport();
        CInputTimes keys{idle};
        for (int i = 0; i < 50; ++i)
            keys.Time([&] { PostKey(pWidget, i % 2 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier); });
        // A letter that no label begins with: type-to-find passes every row once, between events;
        // the probe's longest gap meanwhile is how long the window could not answer.
        double dLetterMaxGapMs = 0;
        {
            CProbe probe;
            const Clock::time_point end = Clock::now() + std::chrono::milliseconds(500);
            PostKey(pWidget, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
            RunUntil([&] { return Clock::now() >= end; });
            dLetterMaxGapMs = probe.MaxGapMs();
        }
        DrainEvents(idle);
        CInputTimes wheel{idle};
        const QPointF ptWheel(pViewport->width() / 2.0, pViewport->height() / 2.0);
        for (int i = 0; i < 20; ++i) {
            wheel.Time([&] {
                QCoreApplication::postEvent(
                    pViewport,
                    new QWheelEvent(ptWheel, pViewport->mapToGlobal(ptWheel), QPoint(), QPoint(0, i % 2 ? 120 : -120),
                                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
            });
        }
        CInputTimes mouse{idle};
        for (int i = 0; i < 50; ++i) {
            mouse.Time([&] {
                const QPointF pt(20.0 + i * 3, 10.0 + (i * 7) % std::max(1, pViewport->height() - 20));
                QCoreApplication::postEvent(
                    pViewport, new QMouseEvent(QEvent::MouseMove, pt, pViewport->mapToGlobal(pt), Qt::NoButton,
                                               Qt::NoButton, Qt::NoModifier));
            });
        }

        tree.SelectItem(tree.GetRootItem());
        DrainEvents(idle);
        double dCollapseSeconds = 0;
        double dCollapseGapMs = 0;
        ExpandOrCollapseAll(idle, pWidget, tree, false, &dCollapseSeconds, &dCollapseGapMs);
        // View > Expand All, then Collapse All, of the document element.
        double dMenuExpandSeconds = 0;
        double dMenuExpandGapMs = 0;
        double dMenuCollapseSeconds = 0;
        double dMenuCollapseGapMs = 0;
        ExpandOrCollapseByMenu(idle, editor.app.m_pMainWnd, tree, ID_VIEW_EXPAND_ALL, &dMenuExpandSeconds,
                               &dMenuExpandGapMs);
        ExpandOrCollapseByMenu(idle, editor.app.m_pMainWnd, tree, ID_VIEW_COLLAPSE_ALL, &dMenuCollapseSeconds,
                               &dMenuCollapseGapMs);
        editor.CloseAll();

        state.counters["menu_expand_all_s"] = dMenuExpandSeconds;
        state.counters["menu_expand_all_max_gap_ms"] = dMenuExpandGapMs;
        state.counters["menu_collapse_all_s"] = dMenuCollapseSeconds;
        state.counters["menu_collapse_all_max_gap_ms"] = dMenuCollapseGapMs;
        state.counters["rows"] = nRows;
        state.counters["expand_s"] = dExpandSeconds;
        state.counters["expand_max_gap_ms"] = dExpandGapMs;
        state.counters["collapse_s"] = dCollapseSeconds;
        state.counters["collapse_max_gap_ms"] = dCollapseGapMs;
        state.counters["key_max_ms"] = keys.MaxMs();
        state.counters["key_p99_ms"] = keys.P99Ms();
        state.counters["unmatched_letter_max_gap_ms"] = dLetterMaxGapMs;
        state.counters["wheel_max_ms"] = wheel.MaxMs();
        state.counters["wheel_p99_ms"] = wheel.P99Ms();
        state.counters["mouse_max_ms"] = mouse.MaxMs();
        state.counters["mouse_p99_ms"] = mouse.P99Ms();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    const TXMLParserXerces libraryHolder(true);
    benchmark::RegisterBenchmark("BM_OpenAndSaveInTheWindow", BM_OpenAndSaveInTheWindow)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ValidateInTheWindow", BM_ValidateInTheWindow)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_InputOnExpandedTree", BM_InputOnExpandedTree)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return RunRegisteredBenchmarks(argc, argv);
}
