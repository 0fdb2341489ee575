#include "model/xmlcatalog.h"

#include <cstring>
#include <memory>
#include <mutex>

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>

#include "model/file/localpath.h"
#include "model/file/utf8path.h"

namespace {

constexpr const char* kSystemCatalog = "/etc/xml/catalog";

// libxml2 tries its input handlers from the last registered one on. This one claims every
// resource that is not a plain path or a file URL and answers it with a read error, so a catalog
// entry naming a network address (a "nextCatalog" on a web server) is never fetched.
int IsNonLocal(const char* uri) { return uri && std::strchr(uri, ':') && std::strncmp(uri, "file:", 5) != 0 ? 1 : 0; }
int s_nRefusedStream = 0;
void* OpenRefused(const char* /*uri*/) { return &s_nRefusedStream; }
int ReadRefused(void* /*context*/, char* /*buffer*/, int /*length*/) { return -1; }
int CloseRefused(void* /*context*/) { return 0; }

// libxml2 reports problems of catalog files on standard error by default; they are not the
// user's concern here (an unusable entry simply maps nothing).
void Silent(void* /*context*/, const char* /*message*/, ...) {}

struct TCatalogState {
    std::mutex lock;
    std::string path = kSystemCatalog;
    xmlCatalogPtr catalog = nullptr;
    bool loaded = false;
};

TCatalogState& State() {
    static TCatalogState state;
    return state;
}

void PrepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetGenericErrorFunc(nullptr, Silent);
        xmlRegisterInputCallbacks(IsNonLocal, OpenRefused, ReadRefused, CloseRefused);
    });
}

// The catalog of the state's path, loaded on first use; null when there is none.
xmlCatalogPtr CatalogOf(TCatalogState& state) {
    if (!state.loaded) {
        state.loaded = true;
        if (!state.path.empty()) {
            state.catalog = xmlLoadACatalog(state.path.c_str());
        }
    }
    return state.catalog;
}

std::optional<std::string> Utf8Of(const XMLCh* text) {
    if (!text || !*text) {
        return std::string();
    }
    return ToUtf8Path(text);
}

}  // namespace

std::optional<std::string> TXMLCatalog::Resolve(const XMLCh* publicId, const XMLCh* systemId) {
    const std::optional<std::string> publicText = Utf8Of(publicId);
    const std::optional<std::string> systemText = Utf8Of(systemId);
    if (!publicText || !systemText || (publicText->empty() && systemText->empty())) {
        return std::nullopt;
    }
    PrepareLibrary();
    TCatalogState& state = State();
    const std::lock_guard<std::mutex> guard(state.lock);
    xmlCatalogPtr catalog = CatalogOf(state);
    if (!catalog) {
        return std::nullopt;
    }
    const auto toXml = [](const std::string& text) {
        return text.empty() ? nullptr : reinterpret_cast<const xmlChar*>(text.c_str());
    };
    const std::unique_ptr<xmlChar, void (*)(void*)> mapped(
        xmlACatalogResolve(catalog, toXml(*publicText), toXml(*systemText)), [](void* p) { xmlFree(p); });
    if (!mapped) {
        return std::nullopt;
    }
    return LocalPathOfUtf8(reinterpret_cast<const char*>(mapped.get()));
}

void TXMLCatalog::UseCatalogFile(const std::string& path) {
    PrepareLibrary();
    TCatalogState& state = State();
    const std::lock_guard<std::mutex> guard(state.lock);
    if (state.catalog) {
        xmlFreeCatalog(state.catalog);
        state.catalog = nullptr;
    }
    state.path = path;
    state.loaded = false;
}
