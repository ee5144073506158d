// A merge form printed through the Print Form dialog's job for two animals: the question
// sheet comes up for each, with the town asked, the record to take a name from and the record's
// own and linked values; the PDF shows the answers and the values, and the next print offers
// the answers remembered. On screen the same form shows the record's values and a "?" where
// the value is asked when it prints.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Printing.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/SmartEntNoArray.h"

#include "ui/DeferredMessages.h"
#include "ui/MyDialog.h"
#include "ui/rundlg/DynDataDlg.h"
#include "ui/rundlg/DynDataMixin.h"

#include "forms/DocForm.h"
#include "forms/GizmoBox.h"
#include "forms/GizmoElements.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/DocFormWnd.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"
#include "print/window/PrintJobDlgs.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/ui/DialogScript.h"

#include "FormWindowFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Works the question sheets the job brings up, one step per sheet.
class SheetSteps {
public:
    using Step = std::function<void(CDynDataSheet&)>;
    explicit SheetSteps(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        m_previous = SetMyDialogInitHook([this](CWnd& w) {
            auto* sheet = dynamic_cast<CDynDataSheet*>(&w);
            if (!sheet)
                return;
            if (m_next < m_steps.size())
                m_steps[m_next++](*sheet);
            else
                sheet->PressButton(PSBTN_CANCEL);
        });
    }
    ~SheetSteps() { SetMyDialogInitHook(m_previous); }
    size_t Done() const { return m_next; }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    MyDialogInitHook m_previous;
};

// The item of a page by its kind: the first text item or the first record item.
template <class TItem> TItem* FindItem(CDynDataDlgOrPageMixin& page)
{
    for (int i = 0; i < page.GetItemCount(); ++i)
        if (auto* item = dynamic_cast<TItem*>(&page.GetItem(i)))
            return item;
    return nullptr;
}

class MergeFormPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFormWindows();
        InstallPrintJobWindows();
        RegisterGizmoBoxKind();
        MakeEmptyDatabase(m_doc, m_host);
        m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Portrait", printtest::PdfConfig().SaveToString());
        const int grandsire = AddTestAnimal(m_doc, "Grandsire", 1);
        const int oldTom = AddTestAnimal(m_doc, "Old Tom", 1);
        m_pepper = AddTestAnimal(m_doc, "Pepper", 0, grandsire);
        m_salt = AddTestAnimal(m_doc, "Salt", 0, oldTom);
        m_bess = AddTestAnimal(m_doc, "Bess", 0);
        m_definition = MakeForm();
    }
    void TearDown() override { SetPrintJobWindows(nullptr); }

    CReg& Animals() { return *m_doc.GetReg(breg_animals); }

    static CGizmoBoxItem& Add(CGizmoBox& box, const char* id, int source, int row)
    {
        auto item = std::make_unique<CGizmoBoxItem>();
        item->m_id = id;
        item->m_sourceKind = source;
        item->m_x.SetFromDouble(0.5);
        item->m_y.SetFromDouble(0.5 * row);
        item->m_width.SetFromDouble(5);
        item->m_height.SetFromDouble(0.4);
        return *box.m_itemData.AddItem(std::move(item));
    }
    // Asked (remembered), linked-field, custom and chosen-record items.
    static CString MakeForm()
    {
        CDocForm form;
        form.m_data.SetPrinterConfigName("Default-Portrait");
        auto box = std::make_unique<CGizmoBox>();
        box->m_data.m_name = "Merge";
        EXPECT_TRUE(box->m_data.m_width.FromString("ap100%"));
        EXPECT_TRUE(box->m_data.m_height.FromString("aa4 in"));
        CGizmoBoxItem& town = Add(*box, "Town", GIZMOSRC_ASK_TEXT, 0);
        town.GetDataEltInForce()->m_prompt = "Town for <Name>:";
        town.GetDataEltInForce()->m_flags |= GIZMOOPT_REMEMBER;
        CGizmoBoxItem& sire = Add(*box, "Sire", GIZMOSRC_FIELD_TEXT, 1);
        sire.m_fieldCode = MakeItemFieldCode(UINT(a_str_name), UINT(a_refanimal_father));
        auto* line = static_cast<CGizmoCustomElt*>(Add(*box, "Line", GIZMOSRC_CUSTOM_TEXT, 2).GetDataEltInForce());
        line->m_customText = "<Name> from ?Town";
        CGizmoBoxItem& pick = Add(*box, "Pick", GIZMOSRC_FIELD_TEXT, 3);
        pick.m_fieldCode = MakeItemFieldCode(UINT(a_str_name), 0);
        CGizmoBoxItemElt_Data& chosen = *pick.GetDataEltInForce();
        chosen.m_flags |= GIZMOOPT_ALTERNATIVE_RECORD | GIZMOOPT_REMEMBER;
        chosen.m_recordSource = 0;  // group 0, the animals: their first alternative record
        chosen.m_prompt = "Pick_of_the_litter";
        form.AddBox(std::move(box));
        return form.SaveToString();
    }

    // The job of the Print Form dialog for the records, into the PDF.
    BOOL Print(const std::vector<int>& records, const std::string& pdf)
    {
        std::remove(pdf.c_str());
        const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
        CSmartEntNoArray list;
        for (int r : records)
            list.Add(r);
        CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &Animals(), nullptr, "Sale Letter", m_definition,
                             Animals().FindIndex(""), records.front(), 2);
        dlg.m_scope.SetList(&list);
        const BOOL printed = dlg.LoadFormAndPrinter() && dlg.RunJob();
        SetPdfOutputFileAsker(previous);
        return printed;
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
    int m_pepper = ENTRY_NONE, m_salt = ENTRY_NONE, m_bess = ENTRY_NONE;
    CString m_definition;
};

}  // namespace

TEST_F(MergeFormPrintTest, AnswersGivenForEachAnimalArePrintedAndOfferedAgain)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    struct Seen {
        CString prompt, offeredTown;
        DWORD offeredRecord = 0;
        CWnd* parent = nullptr;
    };
    std::vector<Seen> seen;
    // Each sheet: "Other Records" first (the record to pick from), then the box's own page.
    auto answer = [&](const char* town, int pick) {
        return [&, town, pick](CDynDataSheet& sheet) {
            Seen s;
            s.parent = sheet.GetParent();
            ASSERT_EQ(sheet.GetDynPageCount(), 2);
            sheet.SetActivePage(1);
            CDynDataPage& own = *sheet.GetDynPage(1);
            auto* text = FindItem<CDynDataDlgOrPageMixinTextItem>(own);
            ASSERT_NE(text, nullptr);
            ::GetWindowText(text->m_windows[0], s.prompt.GetBuffer(100), 100);
            s.prompt.ReleaseBuffer();
            own.GetDlgItemText(int(text->m_nEditID), s.offeredTown);
            TypeInto(own, int(text->m_nEditID), town);
            auto* record = FindItem<CDynDataDlgOrPageMixinRefItem>(*sheet.GetDynPage(0));
            ASSERT_NE(record, nullptr);
            s.offeredRecord = record->m_dwEntry;
            if (pick != ENTRY_NONE)
                record->m_dwEntry = DWORD(pick);
            seen.push_back(s);
            sheet.PressButton(pick == ENTRY_NONE ? PSBTN_CANCEL : PSBTN_OK);
        };
    };

    const std::string pdf = printtest::TempPath("merge-letters.pdf");
    {
        SheetSteps steps({answer("Leeds", m_bess), answer("York", m_pepper)});
        ASSERT_TRUE(Print({m_pepper, m_salt}, pdf));
        EXPECT_EQ(steps.Done(), 2u);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].prompt, "Town for Pepper:");
    EXPECT_EQ(seen[1].prompt, "Town for Salt:");
    EXPECT_NE(seen[0].parent, nullptr);  // over the job's status window
    // The record question suggests the animal being printed, until one was chosen.
    EXPECT_EQ(seen[0].offeredRecord, DWORD(m_pepper));
    EXPECT_EQ(seen[1].offeredTown, "Leeds");
    EXPECT_EQ(seen[1].offeredRecord, DWORD(m_bess));
    ASSERT_EQ(printtest::PdfPageCount(pdf), 2);
    printtest::KeepForViewing(pdf, "merge-letters.pdf");
    const std::string first = printtest::PdfPageText(pdf, 1), second = printtest::PdfPageText(pdf, 2);
    for (const char* shown : {"Leeds", "Grandsire", "Pepper from Leeds", "Bess"})
        EXPECT_NE(first.find(shown), std::string::npos) << shown << "\n" << first;
    for (const char* shown : {"York", "Old Tom", "Salt from York", "Pepper"})
        EXPECT_NE(second.find(shown), std::string::npos) << shown << "\n" << second;
    EXPECT_EQ(second.find("Leeds"), std::string::npos) << second;

    // Printing again offers the last answers; Cancel ends the job without a page.
    seen.clear();
    {
        SheetSteps steps({answer("Hull", ENTRY_NONE)});
        EXPECT_FALSE(Print({m_pepper}, pdf));
        EXPECT_EQ(steps.Done(), 1u);
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].offeredTown, "York");
    EXPECT_EQ(seen[0].offeredRecord, DWORD(m_pepper));
}

namespace {

struct CQueuedMessages {
    static void Queue(void* pOwner, LPCTSTR key, LPCTSTR text)
    {
        static_cast<CQueuedMessages*>(pOwner)->keys.push_back(key);
        static_cast<CQueuedMessages*>(pOwner)->texts.push_back(text);
    }
    std::vector<CString> keys, texts;
};

}  // namespace

TEST_F(MergeFormPrintTest, OnScreenTheRecordsValuesShowAndAskedOnesAreMarked)
{
    CConfigObjectMapMgr& forms = *Animals().GetUserFormMapMgr(FORMTYPE_DOCUMENT);
    forms.m_definitions.SetAt("Sale Letter", m_definition);
    CQueuedMessages queued;
    SetDeferredMessageQueue(&CQueuedMessages::Queue, &queued);
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_POPUP, CRect(0, 0, 700, 600), nullptr, 0));
    CDocFormWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "docform", WS_CHILD | WS_VISIBLE,
                             CRect(0, 0, 680, 560), &frame, 1));
    wnd.SetFormName("Sale Letter", FALSE);
    wnd.SetRecord(&Animals(), m_pepper);
    {
        CDialogSteps none;  // nothing is asked on screen
        ASSERT_TRUE(wnd.EnsureLaidOut());
        EXPECT_EQ(none.GetExtraCount(), 0u);
    }
    auto& box = dynamic_cast<CGizmoBox&>(*wnd.GetForm().FindBox("Merge"));
    EXPECT_EQ(box.m_itemData.FindItem("Sire")->m_valueText, "Grandsire");
    EXPECT_EQ(box.m_itemData.FindItem("Line")->m_valueText, "Pepper from ");
    // The form tells once that its question marks are filled in when it prints.
    ASSERT_EQ(queued.keys.size(), 1u);
    EXPECT_EQ(queued.keys[0], "MergeFormPlaceholderMessage");
    EXPECT_EQ(queued.texts[0].Find("The pink question marks (?)"), 0);

    int pink = 0, ink = 0;
    {
        const CDrawnFormPages drawn(wnd);
        drawn.ForEachPixel(wnd.GetBoxClientRect(box), [&](COLORREF c) {
            // Letters are smoothed: pink is light and red before green, dark ink is grey.
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            pink += r > 240 && g < 235 && r - g > 15 && b >= g;
            ink += r < 128 && g < 128 && b < 128;
        });
    }
    EXPECT_GT(pink, 5);  // the "?" of the town and of the record to pick
    EXPECT_GT(ink, 20);  // the sire's name and the line
    frame.DestroyWindow();
    RemoveDeferredMessageQueue(&queued);
}
