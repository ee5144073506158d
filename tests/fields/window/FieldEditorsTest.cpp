// The value kinds' dialogs worked as a user would: the "Edit Field" dialogs, the condition and
// find-and-replace editors in a plain host, the import column dialogs, the text field format
// dialog and the field combo boxes.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/storage/ids/FieldEditors.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/CurrencyText.h"
#include "foundation/TimeOfDay.h"

#include "fields/FieldValHost.h"
#include "fields/FieldValKinds.h"
#include "fields/FieldWindowServices.h"
#include "fields/TextFieldMask.h"
#include "fields/window/FieldCombo.h"
#include "fields/window/FieldEditDlgs.h"
#include "fields/window/FieldEditors.h"

#include "ui/MyDialog.h"
#include "ui/controls/RadioGroups.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {

// A missing control gives an empty text, so the test fails on a comparison and does not crash on a
// null pointer.
CString WindowTextOf(CWnd* pWnd)
{
    CString text;
    if (pWnd)
        pWnd->GetWindowText(text);
    return text;
}

// Sends the click command straight to the dialog. SendMessage returns only after the dialog has
// dealt with it, so the next line already sees the outcome.
void Press(CWnd& dlg, int nID)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
}

// The steps get the program's dialogs.
class CDriver : public CDialogSteps {
public:
    // The steps are converted before the base class is constructed, since it takes them as its
    // argument. Wrap is static because there is no finished object at that point.
    explicit CDriver(std::vector<std::function<void(CMyDialog&)>> steps) : CDialogSteps(Wrap(std::move(steps))) {}

private:
    static std::vector<std::function<void(CWnd&)>> Wrap(std::vector<std::function<void(CMyDialog&)>> steps)
    {
        std::vector<std::function<void(CWnd&)>> out;
        // Each wrapper captures a copy of its step: the list it came from is gone when Wrap
        // returns, long before a dialog opens.
        for (auto& step : steps)
            out.push_back([step](CWnd& wnd) {
                // A window that is not a CMyDialog is passed over without running the step.
                if (auto* pDlg = dynamic_cast<CMyDialog*>(&wnd))
                    step(*pDlg);
            });
        return out;
    }
};

class FieldEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFieldEditors();
        // Fixes the pattern for typed dates, so the results do not depend on what the profile
        // holds.
        CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
    }
    // Tests here set schema flags such as fvf_multiline, which would otherwise carry over to the
    // next test.
    void TearDown() override { ResetFieldSchemaTables(); }
};

TEST_F(FieldEditorsTest, EditFieldDialogsStoreWhatTheUserChose)
{
    CBOOLFieldVal flag(TK_FLAG);  // not set
    // No radio group has the index -5, so the check for 2 can pass only if the step has run.
    int shownFlag = -5;
    {
        // Each driver lives in a block of its own, so it is gone before the next one is set up for
        // the dialogs that follow.
        CDriver driver({[&](CMyDialog& d) {
            shownFlag = GetCheckedRadioIndex(d.GetDlgItem(IDC_BOOL_FIELD_VALUE));
            d.CheckRadioButton(IDC_BOOL_FIELD_VALUE, 40777, 40776);
            Press(d, IDOK);
        }});
        EXPECT_TRUE(flag.EditInDialog(nullptr, nullptr));
    }
    // Index 2, the third button, stands for "not set", the state in which the flag began.
    EXPECT_EQ(shownFlag, 2);
    EXPECT_FALSE(flag.IsNull());
    EXPECT_TRUE(flag.m_bValue);

    CIntFieldVal count(TK_COUNT);
    CMessageBoxScript script;
    {
        // Three steps for three EditInDialog calls. 1001 and -1 are refused with a message, and as
        // those steps do not try again, the calls return FALSE; 7 is accepted.
        CDriver driver({[](CMyDialog& d) {
                            d.SetDlgItemText(IDC_INT_FIELD_VALUE, "1001");
                            Press(d, IDOK);
                        },
                        [](CMyDialog& d) {
                            d.SetDlgItemText(IDC_INT_FIELD_VALUE, "-1");
                            Press(d, IDOK);
                        },
                        [](CMyDialog& d) {
                            d.SetDlgItemText(IDC_INT_FIELD_VALUE, "7");
                            Press(d, IDOK);
                        }});
        EXPECT_FALSE(count.EditInDialog(nullptr, nullptr));
        EXPECT_FALSE(count.EditInDialog(nullptr, nullptr));
        EXPECT_TRUE(count.EditInDialog(nullptr, nullptr));
    }
    EXPECT_EQ(script.GetAsked().size(), 2u);  // the two refusals
    EXPECT_EQ(count.m_nValue, 7);

    // Must come before the dialog opens: a Windows edit control gets its ES_MULTILINE style when
    // it is created and cannot take it on later.
    SetFieldSchemaFlags(TK_NOTES, fvf_multiline);
    CTextFieldVal notes(TK_NOTES);
    BOOL bMultiline = FALSE;
    {
        CDriver driver({[&](CMyDialog& d) {
            bMultiline = (d.GetDlgItem(IDC_TEXT_FIELD_VALUE)->GetStyle() & ES_MULTILINE) != 0;
            d.SetDlgItemText(IDC_TEXT_FIELD_VALUE, "  Calm\r\nLikes hay  ");
            Press(d, IDOK);
        }});
        EXPECT_TRUE(notes.EditInDialog(nullptr, nullptr));
    }
    EXPECT_TRUE(bMultiline);
    // Blanks at both ends are trimmed, while the line break inside the text stays.
    EXPECT_EQ(notes.m_strText, "Calm\r\nLikes hay");

    // With partial dates allowed, "2001" is accepted as a year alone and leaves the month 0,
    // although the data entry pattern asks for day and month as well.
    SetFieldSchemaFlags(TK_DATE, fvf_partialdate);
    CDateFieldVal born(TK_DATE);
    CString caption;
    {
        CDriver driver({[&](CMyDialog& d) {
            caption = d.GetCaption();
            d.SetDlgItemText(IDC_DATE_EDIT, "2001");
            Press(d, IDOK);
        }});
        EXPECT_TRUE(born.EditInDialog(nullptr, nullptr));
    }
    EXPECT_EQ(caption, "Edit Field");
    EXPECT_EQ(born.m_nYear, 2001);
    EXPECT_EQ(born.m_nMonth, 0);
}

// Amounts and times of day in known patterns: pounds with two decimals, the 24-hour clock.
class MoneyAndTimeTest : public FieldEditorsTest {
protected:
    void SetUp() override
    {
        FieldEditorsTest::SetUp();
        // The settings are shared and reached by reference, so a copy is taken before the first
        // change and TearDown writes it back.
        m_saved = GetCurrencySettings();
        CCurrencySettings& cs = GetCurrencySettings();
        cs.m_strSymbol = "£";
        cs.m_strDecimalSymbol = ".";
        cs.m_strGroupSymbol = ",";
        // In the pattern, S is where the symbol goes, X the whole part and Y the decimals: 12.5 is
        // shown as £12.50.
        cs.m_strPositive[currencyDataEntry] = "SX.Y";
        cs.m_strNegative[currencyDataEntry] = "-SX.Y";
        SetUse24HourClock(TRUE);
    }
    void TearDown() override
    {
        GetCurrencySettings() = m_saved;
        FieldEditorsTest::TearDown();
    }
    CCurrencySettings m_saved;
};

TEST_F(MoneyAndTimeTest, AmountsAndTimesOfDayAreEditedInTheirOwnDialogs)
{
    CCurrencyFieldVal price(TK_AMOUNT);
    price.SetAmount(CurrencyAmountFromDouble(12.5));
    CString caption, shown;
    {
        // Three dialogs on the same value: a new amount accepted, an emptied box cancelled and an
        // emptied box accepted. The order matters, because the second and third start from the
        // £3.75 that the first one stored.
        CDriver driver({[&](CMyDialog& d) {
                            caption = d.GetCaption();
                            shown = WindowTextOf(d.GetDlgItem(IDC_CURRENCY_EDIT));
                            d.SetDlgItemText(IDC_CURRENCY_EDIT, "£3.75");
                            Press(d, IDOK);
                        },
                        [](CMyDialog& d) {
                            d.SetDlgItemText(IDC_CURRENCY_EDIT, "");
                            Press(d, IDCANCEL);
                        },
                        [](CMyDialog& d) {
                            d.SetDlgItemText(IDC_CURRENCY_EDIT, "");
                            Press(d, IDOK);
                        }});
        EXPECT_TRUE(price.EditInDialog(nullptr, nullptr));
        // The 1 marks the amount as present. It is what tells an amount of zero from having no
        // amount.
        EXPECT_EQ(price.GetPair(), CCurrencyAmount(CurrencyAmountFromDouble(3.75), 1));
        EXPECT_FALSE(price.EditInDialog(nullptr, nullptr));  // Cancel keeps the amount
        EXPECT_FALSE(price.IsNull());
        EXPECT_TRUE(price.EditInDialog(nullptr, nullptr));  // no amount: not set
        EXPECT_TRUE(price.IsNull());
    }
    EXPECT_EQ(caption, "Edit Field");
    // Read in the first dialog before typing, so this is the stored 12.5 written out to two
    // decimals.
    EXPECT_EQ(shown, "£12.50");

    CTimeOfDayFieldVal created(TK_TIME);
    // 600 minutes are ten hours, so the box must open with "10:00".
    created.SetMinutes(600);
    CMessageBoxScript script;
    {
        CDriver driver({[&](CMyDialog& d) {
            caption = d.GetCaption();
            shown = WindowTextOf(d.GetDlgItem(IDC_TIME_OF_DAY_EDIT));
            d.SetDlgItemText(IDC_TIME_OF_DAY_EDIT, "25:10");
            Press(d, IDOK);  // refused: the dialog stays
            // Still the same dialog, since the refusal left it open. The value at the end, 845
            // minutes, therefore comes from this second text.
            d.SetDlgItemText(IDC_TIME_OF_DAY_EDIT, "14:05");
            Press(d, IDOK);
        }});
        EXPECT_TRUE(created.EditInDialog(nullptr, nullptr));
    }
    EXPECT_EQ(caption, "Edit Field");
    EXPECT_EQ(shown, "10:00");
    EXPECT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(created.m_nMinutes, 14 * 60 + 5);
}

// The editors' plain hosts: the editor's template as the dialog, as the criteria dialogs use
// it for one field.
class CMatchHost : public CMyDialog {
public:
    // The dialog is made from the editor's own template, so the editor must know its template
    // before the host exists.
    explicit CMatchHost(CFieldMatchDataEditor& editor) : CMyDialog(editor.GetTemplateId()), m_editor(editor) {}
    BOOL OnInitDialog() override
    {
        // The editor gets a call on each side of the base class, whose OnInitDialog runs the first
        // data exchange. The first call prepares what that exchange needs; the second finds the
        // controls filled.
        m_editor.BeforeInitDialog(this);
        const BOOL bResult = CMyDialog::OnInitDialog();
        m_editor.OnInitDialog(this);
        return bResult;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The radio buttons have to go first. On saving, m_nCondition must hold the new choice
        // before the next line uses it to decide whether the editor may demand a value.
        DDX_Radio(pDX, IDC_FIELD_MATCH_SPECIFIC, m_nCondition);
        // The last argument is TRUE only on saving with the first button chosen. With another
        // button the editor gets FALSE, and an empty value box is accepted.
        m_editor.DoDataExchange(pDX, pDX->m_bSaveAndValidate && m_nCondition == 0);
    }
    // Borrowed from the caller, who reads the result from it with GetData after the host has
    // closed.
    CFieldMatchDataEditor& m_editor;
    int m_nCondition = 0;
};

class CReplaceHost : public CMyDialog {
public:
    explicit CReplaceHost(CFieldReplaceDataEditor& editor) : CMyDialog(editor.GetTemplateId()), m_editor(editor) {}
    BOOL OnInitDialog() override
    {
        m_editor.BeforeInitDialog(this);
        const BOOL bResult = CMyDialog::OnInitDialog();
        m_editor.OnInitDialog(this);
        // Comes last, because it reads the radio buttons that the exchange in the base call has
        // set.
        Enable();
        return bResult;
    }
    // Reads the buttons directly and not through UpdateData(TRUE), which would also check
    // half-typed texts. The host has no handlers for clicks, so a test must call this after
    // changing a button, or the controls keep their old state.
    void Enable()
    {
        m_nFind = GetCheckedRadioIndex(GetDlgItem(IDC_FIELD_FIND_SPECIFIC));
        m_nNothing = GetCheckedRadioIndex(GetDlgItem(IDC_FIELD_REPLACE_VALUE));
        m_editor.EnableControls(this, m_nFind == 0, m_nNothing == 0);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Radio(pDX, IDC_FIELD_FIND_SPECIFIC, m_nFind);
        DDX_Radio(pDX, IDC_FIELD_REPLACE_VALUE, m_nNothing);
        // The two halves are demanded separately: the find value only for a specific search, the
        // replacement only when something is to be put in its place. As in CMatchHost, the radio
        // buttons are exchanged first for this reason.
        m_editor.DoDataExchange(pDX, pDX->m_bSaveAndValidate && m_nFind == 0,
                                pDX->m_bSaveAndValidate && m_nNothing == 0);
    }
    CFieldReplaceDataEditor& m_editor;
    int m_nFind = 0;
    int m_nNothing = 0;
};

// Shows the editor in a modal host and runs body in it. Returns IDOK when a press of OK was
// accepted, and IDCANCEL when body ended with the dialog still open. The caller names THost, while
// TEditor follows from the argument.
template <class THost, class TEditor> INT_PTR RunHost(TEditor& editor, std::function<void(THost&)> body)
{
    CRunWhenUp<THost> host(editor);
    host.body = [&](THost& h) { body(h); };
    return host.DoModal();
}

}  // namespace

TEST_F(FieldEditorsTest, ConditionEditorsTakeTheOperatorAndValue)
{
    CIntFieldMatchData condition(TK_COUNT, fcond_specific);
    std::unique_ptr<CFieldMatchDataEditor> pEditor(condition.NewEditor(nullptr));
    ASSERT_NE(dynamic_cast<CIntFieldMatchDataEditor*>(pEditor.get()), nullptr);
    EXPECT_EQ(RunHost<CMatchHost>(*pEditor,
                                  [](CMatchHost& h) {
                                      h.SetDlgItemText(IDC_INT_MATCH_VALUE, "10");
                                      // The button is picked with the operator's own number and
                                      // the same number is expected back, so the buttons in the
                                      // template must stand in the order of the fcmp_ values.
                                      CheckRadioByIndex(h.GetDlgItem(IDC_INT_MATCH_OPERATOR), fcmp_notgreater);
                                      Press(h, IDOK);
                                  }),
              IDOK);
    // The host is closed by now; the editor has kept what was entered and writes it into the
    // condition.
    pEditor->GetData(condition);
    EXPECT_EQ(condition.m_nOperator, fcmp_notgreater);
    EXPECT_EQ(condition.m_nValue, 10);

    // A value is needed for the specific condition only.
    CMessageBoxScript script;
    // The same editor is shown again. The OK with an empty box is refused and body does nothing
    // more, so the result is IDCANCEL.
    EXPECT_EQ(RunHost<CMatchHost>(*pEditor,
                                  [](CMatchHost& h) {
                                      h.SetDlgItemText(IDC_INT_MATCH_VALUE, "");
                                      Press(h, IDOK);
                                  }),
              IDCANCEL);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "A number is expected here.");
    // The box is just as empty, but the condition is now "any": the host passes FALSE to the
    // editor, so no number is demanded and no message appears.
    EXPECT_EQ(RunHost<CMatchHost>(*pEditor,
                                  [](CMatchHost& h) {
                                      h.SetDlgItemText(IDC_INT_MATCH_VALUE, "");
                                      CheckRadioByIndex(h.GetDlgItem(IDC_FIELD_MATCH_SPECIFIC), fcond_any);
                                      Press(h, IDOK);
                                  }),
              IDOK);

    // Flags are worded by their field; texts match by the kind the buttons order.
    CFlagFieldTexts texts;
    // Texts and patterns are added in step. Entry 0 words the first button and entry 1 the second.
    texts.m_texts.Add("Female");
    texts.m_texts.Add("Male");
    texts.m_patterns.Add("f");
    texts.m_patterns.Add("m");
    // Set before the editor is made and shown, so that the buttons can take their words from it.
    SetFlagFieldTexts(TK_FLAG, texts);
    CBOOLFieldMatchData sex(TK_FLAG, fcond_specific);
    std::unique_ptr<CFieldMatchDataEditor> pFlag(sex.NewEditor(nullptr));
    CString first, second;
    RunHost<CMatchHost>(*pFlag, [&](CMatchHost& h) {
        first = WindowTextOf(h.GetDlgItem(IDC_BOOL_MATCH_VALUE));
        // The next window in the dialog's order is the next control of the template, so the second
        // button can be reached without an id of its own.
        second = WindowTextOf(h.GetDlgItem(IDC_BOOL_MATCH_VALUE)->GetWindow(GW_HWNDNEXT));
    });
    EXPECT_EQ(first, "Female");
    EXPECT_EQ(second, "Male");

    CTextFieldMatchData name(TK_NAME, fcond_specific);
    std::unique_ptr<CFieldMatchDataEditor> pText(name.NewEditor(nullptr));
    RunHost<CMatchHost>(*pText, [](CMatchHost& h) {
        h.SetDlgItemText(IDC_TEXT_MATCH_PATTERN, "smi");
        CheckRadioByIndex(h.GetDlgItem(IDC_TEXT_MATCH_KIND), 1);  // "Contains"
        h.CheckDlgButton(IDC_TEXT_MATCH_IGNORE_CASE, BST_UNCHECKED);
        Press(h, IDOK);
    });
    pText->GetData(name);
    EXPECT_EQ(name.m_strPattern, "smi");
    // The button's index is not stored as it is: button 1 with ignoring case switched off gives 3
    // in the three lowest bits. The mask leaves the other flags out of the check.
    EXPECT_EQ(name.m_nFlags & 7, 3u);  // contains, case sensitive
}

TEST_F(MoneyAndTimeTest, AmountEditorsHaveCalculatorButtonsThatFollowTheirBoxes)
{
    CCurrencyFieldMatchData condition(TK_AMOUNT, fcond_specific);
    std::unique_ptr<CFieldMatchDataEditor> pEditor(condition.NewEditor(nullptr));
    auto* pAmount = dynamic_cast<CCurrencyFieldMatchDataEditor*>(pEditor.get());
    ASSERT_NE(pAmount, nullptr);
    // Both handles are picked up in the body, since the windows no longer exist after the dialog
    // has closed.
    HWND hButton = nullptr, hExpected = nullptr;
    CMessageBoxScript script;
    EXPECT_EQ(RunHost<CMatchHost>(*pEditor,
                                  [&](CMatchHost& h) {
                                      // The calculator object must be attached to the button from
                                      // the template and not make another one, so the two handles
                                      // have to be the same.
                                      hButton = pAmount->m_calculator.GetSafeHwnd();
                                      hExpected = h.GetDlgItem(IDC_CURRENCY_MATCH_BUTTON)->GetSafeHwnd();
                                      h.SetDlgItemText(IDC_CURRENCY_MATCH_VALUE, "");
                                      Press(h, IDOK);  // an amount is needed
                                      // The refused OK left the dialog open, so the same body can
                                      // put the amount right and press again. That gives one
                                      // message and still IDOK.
                                      h.SetDlgItemText(IDC_CURRENCY_MATCH_VALUE, "£2.00");
                                      CheckRadioByIndex(h.GetDlgItem(IDC_CURRENCY_MATCH_OPERATOR), fcmp_greater);
                                      Press(h, IDOK);
                                  }),
              IDOK);
    EXPECT_NE(hButton, nullptr);
    EXPECT_EQ(hButton, hExpected);
    EXPECT_FALSE(pAmount->m_calculator.IsAttached());  // given back with the dialog
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "A currency value is required here.");
    pEditor->GetData(condition);
    EXPECT_EQ(condition.m_nOperator, fcmp_greater);
    EXPECT_EQ(condition.m_operand, CCurrencyAmount(CurrencyAmountFromDouble(2.0), 1));

    // The find amount and its button are off while any set amount is looked for.
    CCurrencyFieldReplaceData replace(TK_AMOUNT);
    std::unique_ptr<CFieldReplaceDataEditor> pReplace(replace.NewEditor(nullptr, TK_AMOUNT));
    auto* pAmounts = dynamic_cast<CCurrencyFieldReplaceDataEditor*>(pReplace.get());
    ASSERT_NE(pAmounts, nullptr);
    // Filled in the body while the controls exist, then compared as one list after the dialog is
    // gone.
    std::vector<bool> enabled;
    RunHost<CReplaceHost>(*pReplace, [&](CReplaceHost& h) {
        // Button 1 makes m_nFind 1, so Enable passes FALSE for the find side. The replacement
        // buttons are not touched and stay on the first, so that side remains enabled.
        CheckRadioByIndex(h.GetDlgItem(IDC_FIELD_FIND_SPECIFIC), 1);
        h.Enable();
        enabled = {pAmounts->m_findCalculator.IsWindowEnabled() != FALSE,
                   h.GetDlgItem(IDC_CURRENCY_FIND_VALUE)->IsWindowEnabled() != FALSE,
                   pAmounts->m_replacementCalculator.IsWindowEnabled() != FALSE};
    });
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true}));
}

TEST_F(FieldEditorsTest, TheTextReplaceEditorEnablesWhatTheChoicesAllowAndChecksTheTexts)
{
    CTextFieldReplaceData replace(TK_NAME);
    // A specific search is the case in which the pattern counts, so the checks on its text below
    // can take effect.
    replace.m_nFindCondition = fcond_specific;
    std::unique_ptr<CFieldReplaceDataEditor> pEditor(replace.NewEditor(nullptr, TK_NAME));
    ASSERT_NE(pEditor, nullptr);
    std::vector<bool> enabled;
    auto on = [](CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
    CMessageBoxScript script({IDNO});
    RunHost<CReplaceHost>(*pEditor, [&](CReplaceHost& h) {
        CheckRadioByIndex(h.GetDlgItem(IDC_TEXT_FIND_KIND), 1);  // "Contains"
        CheckRadioByIndex(h.GetDlgItem(IDC_TEXT_OVERWRITE), 1);  // replacing the matching part
        h.Enable();
        // When the matching part is replaced, the choice of all occurrences and the replacement
        // box are on, and the box for a whole new value is off.
        enabled = {on(h, IDC_TEXT_ALL_OCCURRENCES), on(h, IDC_TEXT_REPLACEMENT), on(h, IDC_TEXT_NEW_VALUE)};
        // Empty pattern, then one with a trailing space (the user says No).
        Press(h, IDOK);
        h.SetDlgItemText(IDC_TEXT_FIND_TEXT, "street ");
        // A trailing space is allowed but doubtful, so the user is asked. After No the dialog
        // stays open, which lets the steps below go on working with its controls.
        Press(h, IDOK);
        // Any set value: the whole value is overwritten.
        CheckRadioByIndex(h.GetDlgItem(IDC_FIELD_FIND_SPECIFIC), 1);
        // Without a pattern there is no matching part to replace. Enable therefore makes the
        // editor check the overwrite button again and switch off the other choice.
        h.Enable();
        enabled.push_back(h.IsDlgButtonChecked(IDC_TEXT_OVERWRITE) == BST_CHECKED);
        enabled.push_back(on(h, IDC_TEXT_REPLACE_PART));
    });
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, true, false}));
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_STREQ(script.GetAsked()[0].text, "Match pattern must be supplied.");
    EXPECT_STREQ(script.GetAsked()[1].text,
                 "The match text contains leading/trailing space(s).\n\nAre you sure you intended this?");
}

TEST_F(FieldEditorsTest, ImportColumnDialogsKeepTheirParameters)
{
    CMessageBoxScript script;
    CBOOLFieldVal flag(TK_FLAG);
    std::unique_ptr<CDialog> pFlagDlg(flag.NewImportTextItemDlg(nullptr, nullptr));
    // The factory returns a plain CDialog, so the cast is needed to reach the parameters and also
    // checks that the flag kind gave its own dialog.
    auto* pBOOL = dynamic_cast<CImportTextItemDlg_BOOL*>(pFlagDlg.get());
    ASSERT_NE(pBOOL, nullptr);
    pBOOL->m_strParams = ":yes, y";  // the false words come from the field
    CString label;
    // One driver serves two dialogs, the flag's and then the text's further down, so it has to
    // stay alive until the second DoModal has returned.
    CDriver driver({[&](CMyDialog& d) {
                        label = WindowTextOf(d.GetDlgItem(IDC_IMPORT_TRUE_LABEL));
                        // The colon divides the two word lists in m_strParams. One typed inside a
                        // list would move that division, so it is refused.
                        d.SetDlgItemText(IDC_IMPORT_TRUE_WORDS, "yes:y");
                        Press(d, IDOK);
                        d.SetDlgItemText(IDC_IMPORT_TRUE_WORDS, "yes, y");
                        // A column of 2000 and a width of 100 reach past the limit of 2048, so the
                        // OK is refused. With column 100 the same width fits easily.
                        d.SetDlgItemText(IDC_IMPORT_COLUMN, "2000");
                        d.SetDlgItemText(IDC_IMPORT_WIDTH, "100");
                        Press(d, IDOK);
                        d.SetDlgItemText(IDC_IMPORT_COLUMN, "100");
                        Press(d, IDOK);
                    },
                    [](CMyDialog& d) {
                        CheckRadioByIndex(d.GetDlgItem(IDC_IMPORT_CASE), 1);
                        d.SetDlgItemText(IDC_IMPORT_SPLIT, ";");
                        Press(d, IDOK);
                    }});
    ASSERT_EQ(pBOOL->DoModal(), IDOK);
    EXPECT_EQ(label, "Patterns that mean 'Yes':");
    // The part before the colon was empty and has been filled with the field's own false words.
    // The true words stay as typed, the blank after the comma included.
    EXPECT_EQ(pBOOL->m_strParams, "n,no,f,false,0:yes, y");
    EXPECT_EQ(pBOOL->m_nColumn, 100);
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_STREQ(script.GetAsked()[0].text, "Colon character not allowed here.");
    EXPECT_STREQ(script.GetAsked()[1].text, "This field extends beyond the maximum line length of 2048.");

    SetFieldSchemaFlags(TK_NOTES, fvf_multiline);
    CTextFieldVal notes(TK_NOTES);
    std::unique_ptr<CDialog> pTextDlg(notes.NewImportTextItemDlg(nullptr, nullptr));
    auto* pText = dynamic_cast<CImportTextItemDlg_Text*>(pTextDlg.get());
    ASSERT_NE(pText, nullptr);
    pText->m_strParams = notes.GetDefaultImportParams(nullptr);
    ASSERT_EQ(pText->DoModal(), IDOK);
    // The first two parts are what the step chose, case button 1 and the split mark. The step did
    // not touch the other two.
    EXPECT_EQ(pText->m_strParams, "1,;,,f");
}

TEST_F(FieldEditorsTest, AFormatWhoseDefinitionDoesNotParseIsRefused)
{
    CTextFieldMask mask;
    // A definition has one element to a line, and the element's name comes before the first dash.
    mask.m_strDefinition = "Street1-*-1\nTownOrCity-*-1";
    mask.m_strExample = "1 Main Street\nMytown";
    CMessageBoxScript script;
    CString shown;
    CDriver driver({[&](CMyDialog& d) {
        shown = WindowTextOf(d.GetDlgItem(IDC_TEXT_MASK_DEFINITION));
        // The same element on two lines is refused, and the message names it.
        d.SetDlgItemText(IDC_TEXT_MASK_DEFINITION, "City-*-1\r\nCity-*-1");
        Press(d, IDOK);
        // The three blanks at the end must be gone from the stored definition.
        d.SetDlgItemText(IDC_TEXT_MASK_DEFINITION, "Street1-*-1\r\nZip-*-0   ");
        Press(d, IDOK);
    }});
    // Returns TRUE in spite of the refusal, because the dialog stayed open and its second OK was
    // accepted.
    EXPECT_TRUE(mask.EditProperties(nullptr, "Edit Format", FALSE, nullptr, tfmk_address));
    // The definition is kept with "\n" alone but shown with "\r\n", which a Windows edit control
    // needs to break a line. On OK it is turned back, as the stored text below shows.
    EXPECT_EQ(shown, "Street1-*-1\r\nTownOrCity-*-1");
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "Error in format definition - duplicate element seen (City).");
    EXPECT_EQ(mask.m_strDefinition, "Street1-*-1\nZip-*-0");
    // The step leaves the example alone, so it must come back unchanged, with its line break still
    // a single "\n".
    EXPECT_EQ(mask.m_strExample, "1 Main Street\nMytown");
}

TEST_F(FieldEditorsTest, FieldCombosOfferTheListAndSelectTheField)
{
    CFieldArray fields;
    // Gives the combo three places: 0 for ignore, 1 for the name and 2 for the date. The last 0
    // only ends the list.
    fields.AddFields(ignore, TK_NAME, TK_DATE, 0);
    // This template is borrowed for its combo box, which the test fills with fields in place of
    // its usual contents.
    CRunWhenUp<CMyDialog> dlg(IDD_IMPORT_ITEM_DATE);
    EField field = TK_DATE;
    CString first;
    int selected = -1;
    dlg.body = [&](CMyDialog& d) {
        // An exchange object made by hand runs this one DDX call without the dialog's whole
        // exchange: FALSE fills the combo from field, and TRUE further down reads field back from
        // it.
        CDataExchange load(&d, FALSE);
        DDX_FieldCombo(&load, IDC_IMPORT_DATE_FORMAT, field, fields, nullptr, "Ignore this column");
        auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(IDC_IMPORT_DATE_FORMAT));
        selected = pCombo->GetCurSel();
        pCombo->GetLBText(0, first);
        // The flag is not in the list. The call reports that and moves the selection from place 2
        // to the first item, so the old choice is not kept.
        EXPECT_FALSE(SelectComboItemByData(*pCombo, DWORD_PTR(TK_FLAG)));
        EXPECT_EQ(pCombo->GetCurSel(), 0);
        // Place 1 is the name, so the saving exchange must change field from TK_DATE to TK_NAME.
        pCombo->SetCurSel(1);
        CDataExchange save(&d, TRUE);
        DDX_FieldCombo(&save, IDC_IMPORT_DATE_FORMAT, field, fields, nullptr);
    };
    dlg.DoModal();
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(first, "Ignore this column");
    EXPECT_EQ(field, TK_NAME);
}
