// The question step of a form with merge fields: the printing window shown offscreen, answers
// typed in, the values computed from them, and the answers offered again the next time.
#include "platform/window/WinApp.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "ui/rundlg/DynDataDlg.h"

#include "forms/DocForm.h"
#include "forms/GizmoBox.h"
#include "forms/window/FormQuestions.h"

#include "tests/support/TestKind.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Runs CollectPrintTimeData on a form with one merge field box and checks the values it leaves in
// the box's items. The fixture ties together a document, a register, the form and an owner window;
// a test adds records and items, scripts the dialog with CDialogSteps and then makes the call. One
// test answers a question for one record and finds the answer offered for the next; the other has
// no question and must see no window.
struct FormQuestionsTest : ::testing::Test {
    CRegDoc doc;
    CReg* reg = new CReg;
    CDocForm form;
    // Points into the form, which owns the box once SetUp has moved it in.
    CGizmoBox* box = nullptr;
    CWnd owner;

    void SetUp() override
    {
        reg->Init(&doc, &GetTestKindConfig());
        auto made = std::make_unique<CGizmoBox>();
        // Taken before the move, which leaves the unique_ptr empty.
        box = made.get();
        form.AddBox(std::move(made));
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override { owner.DestroyWindow(); }

    int AddRecord(const char* name)
    {
        CEnt* e = reg->NewEnt();
        e->SetTextOrNull(TK_NAME, name);
        const int n = e->GetEntryNo();
        reg->AddNewEnt(e);
        return n;
    }
    // The source kind is set before the item is returned, since callers go straight on to
    // GetDataEltInForce and may cast the result to the type for that kind.
    CGizmoBoxItem& Add(const char* id, int source)
    {
        auto item = std::make_unique<CGizmoBoxItem>();
        item->m_id = id;
        item->m_sourceKind = source;
        return *box->m_itemData.AddItem(std::move(item));
    }
    // FindItem's result is used unchecked, so the id must be one the test has added.
    CString Value(const char* id) { return box->m_itemData.FindItem(id)->m_valueText; }
};

// The edit of a run-time dialog's item.
int EditId(CMyDialog& d, int item)
{
    // The items belong to a mixin beside CMyDialog, hence the cross cast. An item's window 0 is
    // its prompt and window 1 its edit; a dialog without the mixin gives 0.
    auto* items = dynamic_cast<CDynDataDlgOrPageMixin*>(&d);
    return items ? ::GetDlgCtrlID(items->GetItem(item).m_windows[1]) : 0;
}

}  // namespace

TEST_F(FormQuestionsTest, AnswersTypedInTheDialogAreMergedAndOfferedAgain)
{
    const int ash = AddRecord("Ash"), birch = AddRecord("Birch");
    CGizmoBoxItem& town = Add("Town", GIZMOSRC_ASK_TEXT);
    town.GetDataEltInForce()->m_prompt = "Town for <Name>:";
    // The second dialog relies on this flag to offer "Leeds" again.
    town.GetDataEltInForce()->m_flags |= GIZMOOPT_REMEMBER;
    auto* letter = static_cast<CGizmoCustomElt*>(Add("Letter", GIZMOSRC_CUSTOM_TEXT).GetDataEltInForce());
    // <Name> is the record's field and ?Town the answer to the item Town, so "Ash" and "Leeds"
    // give "Ash of Leeds".
    letter->m_customText = "<Name> of ?Town";

    CString shownPrompt, offered;
    {
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            auto* items = dynamic_cast<CDynDataDlgOrPageMixin*>(&d);
            ASSERT_NE(items, nullptr);
            ::GetWindowText(items->GetItem(0).m_windows[0], shownPrompt.GetBuffer(100), 100);
            // The text was written straight into the buffer, so the string has to find its length
            // again before it is compared.
            shownPrompt.ReleaseBuffer();
            TypeInto(d, EditId(d, 0), "Leeds");
            d.EndDialog(IDOK);
            d.UpdateData(TRUE);
        });
        ASSERT_TRUE(CollectPrintTimeData(form, nullptr, reg, DWORD(ash), &owner, "Letter", TRUE, FALSE));
    }
    EXPECT_EQ(shownPrompt, "Town for Ash:");
    EXPECT_EQ(Value("Town"), "Leeds");
    EXPECT_EQ(Value("Letter"), "Ash of Leeds");

    // The second animal: the answer is offered; Cancel ends the print.
    {
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            // Read before anything is typed, so this is what the dialog itself put in the edit.
            d.GetDlgItemText(EditId(d, 0), offered);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_FALSE(CollectPrintTimeData(form, nullptr, reg, DWORD(birch), &owner, "Letter", TRUE, FALSE));
    }
    EXPECT_EQ(offered, "Leeds");
}

TEST_F(FormQuestionsTest, WithoutQuestionsNoWindowAndTheTestRunSaysSo)
{
    const int ash = AddRecord("Ash");
    auto* c = static_cast<CGizmoCustomElt*>(Add("C", GIZMOSRC_CUSTOM_TEXT).GetDataEltInForce());
    // Nothing here needs the user: the record gives "Ash" and ?$print gives 1 in the first call,
    // hence "Ash 1".
    c->m_customText = "<Name> ?$print";
    CDialogSteps steps;
    EXPECT_TRUE(CollectPrintTimeData(form, nullptr, reg, DWORD(ash), &owner, "F", TRUE, FALSE));
    EXPECT_EQ(Value("C"), "Ash 1");
    // The same form with the last two arguments the other way round: with no question to show,
    // this call returns FALSE where the one above returned TRUE.
    EXPECT_FALSE(CollectPrintTimeData(form, nullptr, reg, DWORD(ash), &owner, "F", FALSE, TRUE));
    // The counts are unsigned, so a zero sum means that both are zero and neither call brought up
    // a window.
    EXPECT_EQ(steps.GetDoneCount() + steps.GetExtraCount(), 0u);
}
