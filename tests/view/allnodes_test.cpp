// View > All Nodes: comments, processing instructions, CDATA sections and text as items of their
// own, switched at any time without losing an edit, edited with their own refusals, and undone.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "view/viewcommands.h"

namespace {

using Messages = std::vector<std::string>;

const std::string kMixed =
    "<?xml version=\"1.0\"?>\n"
    "<?xml-stylesheet href=\"s.css\"?>\n"
    "<!DOCTYPE doc>\n"
    "<doc>\n"
    "  <!--c-->\n"
    "  <p>a&amp;<b>x</b><![CDATA[<y>]]><?go now?></p>\n"
    "  <e/>\n"
    "</doc>\n"
    "<!--end-->\n";

}  // namespace

class AllNodesTest : public ViewTest {
protected:
    void ShowAllNodes() { m_platform.settings.WriteProfileInt(u"View", u"AllNodes", 1); }
    std::string SaveAndRead() {
        Command(ID_FILE_SAVE);
        return FileBytes(PathIn("doc.xml"));
    }
};

TEST_F(AllNodesTest, EveryKindOfNodeStandsInItsPlace) {
    ShowAllNodes();
    ASSERT_NE(Open(kMixed), nullptr);
    EXPECT_EQ(Dump(),
              "?xml-stylesheet=href=\"s.css\"\n"
              "doc\n"
              "  Attributes\n"
              "  Child Nodes ...\n"
              "    #comment=c\n"
              "    p=a&<y>\n"
              "      Attributes\n"
              "      Child Nodes ...\n"
              "        #text=a&\n"
              "        b=x\n"
              "          Attributes\n"
              "          Child Nodes ...\n"
              "            #text=x\n"
              "        #cdata=<y>\n"
              "        ?go=now\n"
              "    e\n"
              "      Attributes\n"
              "      Child Nodes ...\n"
              "#comment=end\n");
}
