#include "model/xerces/xpathlibrary.h"

#include <xalanc/XPath/XPathEvaluator.hpp>
#include <xalanc/XalanSourceTree/XalanSourceTreeInit.hpp>

#include <memory>

namespace {

// The library's own trees (model/xpathsourcetree.h) need their statics while it runs.
std::unique_ptr<xalanc::XalanSourceTreeInit> s_pSourceTrees;

}  // namespace

void StartXPathLibrary() {
    xalanc::XPathEvaluator::initialize();
    s_pSourceTrees = std::make_unique<xalanc::XalanSourceTreeInit>(xalanc::XalanMemMgrs::getDefaultXercesMemMgr());
}

void EndXPathLibrary() {
    s_pSourceTrees.reset();
    xalanc::XPathEvaluator::terminate();
}
