// The population analysis page (its caption reads "Extended Edition"), its Prospective Mating
// Weightings dialog, and the sheet that shows the page alone.
#include "platform/window/Controls.h"

#include "resources/app/ids/Preferences.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "ui/MyDDX.h"

#include "app/prefs/PrefControls.h"
#include "app/prefs/PrefSheet.h"
#include "app/startup/ShellServices.h"

namespace {

// The position in this table is also the bit number in m_nPopAugStringGroups: the first box stands
// for bit value 1, the third for 4, the fifth for 16. Reordering the table would change the
// meaning of stored preferences.
constexpr int kColumnChecks[] = {IDC_POP_COLUMNS1, IDC_POP_COLUMNS2, IDC_POP_COLUMNS3, IDC_POP_COLUMNS4,
                                 IDC_POP_COLUMNS5};
// Must equal the number of entries in kColumnChecks, since the loops use it to index that table.
constexpr int kMaxColumnGroups = 5;

// A drop-down list of the fields a population value may name, filled when empty: "Not used"
// and the animals' user text fields by their names.
void DDX_PopField(CDataExchange* pDX, int nIDC, int& field)
{
    // PrepareCtrl also records the control as the current one of the exchange, as each DDX routine
    // is expected to do.
    HWND h = pDX->PrepareCtrl(nIDC);
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(h));
    if (combo->GetCount() == 0) {
        // The field's id travels as item data on the index AddString returned, so the entry keeps
        // the right id even if the list sorts its texts. The code below therefore looks up ids and
        // never positions.
        combo->SetItemData(combo->AddString("Not used"), DWORD_PTR(PREF_FIELD_NOT_USED));
        for (int id : {2, 3, 4, 376, 377})
            combo->SetItemData(combo->AddString(ShellServices().GetAnimalFieldLabel(id)), DWORD_PTR(id));
    }
    if (!pDX->m_bSaveAndValidate) {
        // If no entry carries the wanted id, no selection is made. A later save then finds
        // GetCurSel below 0 and leaves the field's value as it was.
        const int wanted = CheckPreferenceField(field);
        for (int i = 0; i < combo->GetCount(); ++i)
            if (int(combo->GetItemData(i)) == wanted)
                combo->SetCurSel(i);
        return;
    }
    if (combo->GetCurSel() >= 0)
        field = CheckPreferenceField(int(combo->GetItemData(combo->GetCurSel())));
}

// Adds one "name=value" item to a summary line and leaves out weightings of zero or less. Skipped
// items do not clear the first flag, so the separator appears only between items really written:
// 0, 10 and 5 give two items with one comma.
void AppendWeight(CString& text, bool& first, LPCTSTR format, int value)
{
    if (value <= 0)
        return;
    CString item;
    item.Format(format, value);
    if (!first)
        text += ", ";
    text += item;
    first = false;
}

}  // namespace

// The stored form has ";" between rules, the edit control needs "\r\n" to break a line: "A;B"
// becomes A and B on two lines.
CString ReproductiveValuesToLines(LPCTSTR stored)
{
    CStringArray rules;
    SplitString(stored, rules, ';', SPLIT_TRIM, 0, '(', ')');
    return JoinStrings(rules, "\r\n");
}

// Trims each line and drops blank ones, so empty lines typed for spacing never become empty rules:
// " A ", an empty line and "B" give "A;B". Text with nothing but blanks gives an empty string.
CString ReproductiveValuesFromLines(LPCTSTR lines)
{
    CStringArray rules, kept;
    SplitLinesAtAnyBreak(rules, lines);
    for (int i = 0; i < rules.GetSize(); ++i) {
        CString rule = rules[i];
        TrimString(rule);
        if (!rule.IsEmpty())
            kept.Add(rule);
    }
    return JoinStrings(kept, ";");
}

// ==== The page =======================================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsExtendedEdnPage, CPrefPage)

BEGIN_MESSAGE_MAP(CPrefSettingsExtendedEdnPage, CPrefPage)
    ON_BN_CLICKED(IDC_POP_CHANGE_WEIGHTINGS, &CPrefSettingsExtendedEdnPage::OnChangeWeightings)
END_MESSAGE_MAP()

CPrefSettingsExtendedEdnPage::CPrefSettingsExtendedEdnPage() : CPrefPage(IDD_PREF_POPULATION) {}

BOOL CPrefSettingsExtendedEdnPage::OnInitDialog()
{
    m_bInitialising = TRUE;
    // Calls CSettingsPage directly, passing over CPrefPage::OnInitDialog, so this method raises
    // and lowers m_bInitialising itself. No ApplyEnabling is missed, as this page does not
    // override it; an override added later would have to be called here.
    BOOL r = CSettingsPage::OnInitDialog();
    CString names[kMaxColumnGroups];
    const int groups = ShellServices().GetPopulationColumnGroups(names, kMaxColumnGroups);
    for (int i = 0; i < kMaxColumnGroups; ++i) {
        CWnd* check = GetDlgItem(kColumnChecks[i]);
        // With three groups, for example, the first three boxes get their names and the last two
        // are hidden. The visible ones can be changed only when a database is open.
        if (i < groups) {
            check->SetWindowText(names[i]);
            check->EnableWindow(m_bHasDatabase);
        } else {
            check->ShowWindow(SW_HIDE);
        }
    }
    GetDlgItem(IDC_POP_COLUMNS_GROUP)->EnableWindow(m_bHasDatabase);
    for (int id : {IDC_POP_YEAR_MODE, IDC_POP_WEIGHT_FIELD, IDC_POP_WEIGHT_FIELD_LABEL, IDC_POP_FOUNDER_DEFAULT,
                   IDC_POP_FOUNDER_DEFAULT_LABEL, IDC_POP_IMMIGRANT_DEFAULT, IDC_POP_IMMIGRANT_DEFAULT_LABEL,
                   IDC_POP_FOUNDER_FIELD, IDC_POP_FOUNDER_FIELD_LABEL})
        GetDlgItem(id)->EnableWindow(m_bHasDatabase);
    m_bInitialising = FALSE;
    // Follows the base call because the summary is built from m_values, which must have been
    // loaded by then.
    SetDlgItemText(IDC_POP_SUMMARY, BuildWeightingsSummary());
    return r;
}

// Loads and saves all the page's values except the prospective mating weightings. Those have no
// controls here: OnChangeWeightings writes them straight into m_values.
void CPrefSettingsExtendedEdnPage::DoDataExchange(CDataExchange* pDX)
{
    CPrefPage::DoDataExchange(pDX);
    CPreferences& v = m_values;
    DDX_PrefInt(pDX, IDC_POP_LIMIT_F, v.m_nPopLimitF, 0, 100);
    DDX_PrefInt(pDX, IDC_POP_LIMIT_PCI, v.m_nPopLimitPCI, 0, 100);
    DDX_Check(pDX, IDC_POP_EXCLUDE_ZERO, v.m_nPopExcludeZeroReproductiveWeight);
    DDX_PrefInt(pDX, IDC_POP_GU_THRESHOLD, v.m_nPopGenedropThresholdGU, 0, 20);
    DDX_PrefInt(pDX, IDC_POP_ROUNDS, v.m_nPopGenedropRounds, 1, 99);
    DDX_PrefInt(pDX, IDC_POP_PCI_GENS, v.m_nPopPCIMaxGens, 2, 60);
    DDX_PrefInt(pDX, IDC_POP_FOUNDER_DEFAULT, v.m_nPopFounderGUDefault, 0, 100);
    DDX_PrefInt(pDX, IDC_POP_IMMIGRANT_DEFAULT, v.m_nPopImmigrantGUDefault, 0, 100);
    DDX_PopField(pDX, IDC_POP_FOUNDER_FIELD, v.m_nPopFounderGUField);
    DDX_Check(pDX, IDC_POP_SYMBOLS, v.m_nPopUseSymbols);
    DDX_Check(pDX, IDC_POP_YEAR_MODE, v.m_nPopYearMode);
    DDX_Check(pDX, IDC_POP_ZERO_AS_DASH, v.m_nPopShowZeroProbabilityAsDash);
    // The reproductive values: one rule a line here, ";" between them as stored.
    if (!pDX->m_bSaveAndValidate) {
        SetDlgItemText(IDC_POP_REPRODUCTIVE, ReproductiveValuesToLines(v.m_strPopReproductiveWeightDefaults));
    } else {
        // Makes the rules edit the current control, so that Fail below returns the focus to it.
        pDX->PrepareEditCtrl(IDC_POP_REPRODUCTIVE);
        CString lines;
        GetDlgItemText(IDC_POP_REPRODUCTIVE, lines);
        // Converted before the check, so that what is checked is exactly the text that would be
        // stored.
        const CString rules = ReproductiveValuesFromLines(lines);
        CString error;
        // The check depends on the year mode, which the DDX_Check above has already read in this
        // same pass. Keep that exchange ahead of this one, or the rules would be checked against
        // the previous mode.
        if (!ShellServices().CheckReproductiveValues(rules, v.m_nPopYearMode, error)) {
            WarningMsg(nullptr, 0, "Error in reproductive values: %s", error);
            // Fail throws and ends the exchange, so the assignment below is not reached and the
            // page's copy keeps its former rules.
            pDX->Fail();
        }
        v.m_strPopReproductiveWeightDefaults = rules;
    }
    DDX_PopField(pDX, IDC_POP_WEIGHT_FIELD, v.m_nPopGDMReproductiveWeightField);
    // A hidden check stands for a group the analyses do not have: its bit stays as it is.
    for (int i = 0; i < kMaxColumnGroups; ++i)
        if (GetDlgItem(kColumnChecks[i])->IsWindowVisible() || !pDX->m_bSaveAndValidate)
            DDX_CheckBit(pDX, kColumnChecks[i], v.m_nPopAugStringGroups, 1 << i);
}

// Builds three headed lists from the page's copy. With F 10, father 0 and mother F 5, the first
// reads "F=10, ~Mother~ F=5" before the terms are replaced.
CString CPrefSettingsExtendedEdnPage::BuildWeightingsSummary() const
{
    const CPreferences& v = m_values;
    CString text = "Weightings for prospective matings ~prioritised~ by inbreeding: ";
    bool first = true;
    AppendWeight(text, first, "F=%d", v.m_nPopIWeightF);
    AppendWeight(text, first, "~Father~ F=%d", v.m_nPopIWeightSireF);
    AppendWeight(text, first, "~Father~ PCI=%d", v.m_nPopIWeightSirePCI);
    AppendWeight(text, first, "~Mother~ F=%d", v.m_nPopIWeightDamF);
    AppendWeight(text, first, "~Mother~ PCI=%d", v.m_nPopIWeightDamPCI);
    text += "\r\n\r\nWeightings for prospective matings ~prioritised~ by influence: ";
    // Each list starts anew, otherwise its first item would follow the heading with a comma.
    first = true;
    AppendWeight(text, first, "F=%d", v.m_nPopINWeightF);
    AppendWeight(text, first, "DI=%d", v.m_nPopINWeightDI);
    AppendWeight(text, first, "UI=%d", v.m_nPopINWeightUI);
    text += "\r\n\r\nWeightings for prospective matings ~prioritised~ by gene diversity metrics (with composite "
            "ranking): ";
    first = true;
    AppendWeight(text, first, "F=%d", v.m_nPopGDMF);
    AppendWeight(text, first, "MK=%d", v.m_nPopGDMMK);
    AppendWeight(text, first, "GDD=%d", v.m_nPopGDMDeltaGD);
    AppendWeight(text, first, "AMK=%d", v.m_nPopGDMMeanParentalMK);
    AppendWeight(text, first, "MKD=%d", v.m_nPopGDMDeltaParentalMK);
    AppendWeight(text, first, "MMK=%d", v.m_nPopGDMMinParentalMK);
    AppendWeight(text, first, "AGU=%d", v.m_nPopGDMMeanParentalGU);
    AppendWeight(text, first, "MGU=%d", v.m_nPopGDMMaxParentalGU);
    // Done once over the finished text, so the terms in the item formats are replaced together
    // with those in the headings.
    return ExpandTerms(text);
}

// The dialog edits a copy of the page's values, so cancelling it needs no undoing. After OK the
// changes are only in this page's m_values and reach the program when the page itself is saved.
void CPrefSettingsExtendedEdnPage::OnChangeWeightings()
{
    CPrefSettingsExtProspectiveMatingWeightingsDlg dlg(GetParent());
    dlg.m_values = m_values;
    if (dlg.DoModal() != IDOK)
        return;
    // Copied one by one, so only the sixteen weightings and the scaling flag can come back from
    // the dialog. A new weighting has to be added here, in the dialog's DoDataExchange and in
    // BuildWeightingsSummary.
    const CPreferences& d = dlg.m_values;
    CPreferences& v = m_values;
    v.m_nPopIWeightF = d.m_nPopIWeightF;
    v.m_nPopIWeightSireF = d.m_nPopIWeightSireF;
    v.m_nPopIWeightSirePCI = d.m_nPopIWeightSirePCI;
    v.m_nPopIWeightDamF = d.m_nPopIWeightDamF;
    v.m_nPopIWeightDamPCI = d.m_nPopIWeightDamPCI;
    v.m_nPopINWeightF = d.m_nPopINWeightF;
    v.m_nPopINWeightDI = d.m_nPopINWeightDI;
    v.m_nPopINWeightUI = d.m_nPopINWeightUI;
    v.m_nPopGDMF = d.m_nPopGDMF;
    v.m_nPopGDMMK = d.m_nPopGDMMK;
    v.m_nPopGDMDeltaGD = d.m_nPopGDMDeltaGD;
    v.m_nPopGDMMeanParentalMK = d.m_nPopGDMMeanParentalMK;
    v.m_nPopGDMDeltaParentalMK = d.m_nPopGDMDeltaParentalMK;
    v.m_nPopGDMMinParentalMK = d.m_nPopGDMMinParentalMK;
    v.m_nPopGDMMeanParentalGU = d.m_nPopGDMMeanParentalGU;
    v.m_nPopGDMMaxParentalGU = d.m_nPopGDMMaxParentalGU;
    v.m_nPopGDMUseUseReproductiveWeights = d.m_nPopGDMUseUseReproductiveWeights;
    SetDlgItemText(IDC_POP_SUMMARY, BuildWeightingsSummary());
}

// ==== The weightings dialog ===========================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsExtProspectiveMatingWeightingsDlg, CMyDialog)

CPrefSettingsExtProspectiveMatingWeightingsDlg::CPrefSettingsExtProspectiveMatingWeightingsDlg(CWnd* pParent)
    : CMyDialog(IDD_PREF_WEIGHTINGS, pParent)
{}

void CPrefSettingsExtProspectiveMatingWeightingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    CPreferences& v = m_values;
    // Each group is checked only after the one before it passed; each needs a weighting.
    auto group = [&](std::initializer_list<std::pair<int, int*>> weights, LPCTSTR message) {
        int sum = 0, last = 0;
        for (const auto& [id, value] : weights) {
            // Each value is limited to 0 to 1000, so the sum can be 0 only when all of the group
            // are 0, and the largest group, with eight, cannot exceed 8000.
            DDX_PrefInt(pDX, id, *value, 0, 1000);
            sum += *value;
            last = id;
        }
        // The sum is tested only on saving; on loading, a group that is all zero is shown without
        // complaint.
        if (pDX->m_bSaveAndValidate && sum <= 0) {
            WarningMsg(nullptr, 0, message);
            // PrepareEditCtrl chooses where the focus goes when Fail throws: the last edit of the
            // group that has no weighting.
            pDX->PrepareEditCtrl(last);
            pDX->Fail();
        }
    };
    group({{IDC_WT_I_F, &v.m_nPopIWeightF},
           {IDC_WT_I_SIRE_F, &v.m_nPopIWeightSireF},
           {IDC_WT_I_SIRE_PCI, &v.m_nPopIWeightSirePCI},
           {IDC_WT_I_DAM_F, &v.m_nPopIWeightDamF},
           {IDC_WT_I_DAM_PCI, &v.m_nPopIWeightDamPCI}},
          "You need to enter at least one +ve weighting for matings ~prioritised~ by inbreeding.");
    group({{IDC_WT_IN_F, &v.m_nPopINWeightF}, {IDC_WT_IN_DI, &v.m_nPopINWeightDI}, {IDC_WT_IN_UI, &v.m_nPopINWeightUI}},
          "You need to enter at least one +ve weighting for matings ~prioritised~ by influence.");
    // Outside the groups because it is a yes or no and no weighting: ticking it does not satisfy
    // the need for a positive value in the gene diversity group.
    DDX_Check(pDX, IDC_WT_GD_SCALE, v.m_nPopGDMUseUseReproductiveWeights);
    group({{IDC_WT_GD_F, &v.m_nPopGDMF},
           {IDC_WT_GD_MK, &v.m_nPopGDMMK},
           {IDC_WT_GD_GDD, &v.m_nPopGDMDeltaGD},
           {IDC_WT_GD_AMK, &v.m_nPopGDMMeanParentalMK},
           {IDC_WT_GD_MKD, &v.m_nPopGDMDeltaParentalMK},
           {IDC_WT_GD_MMK, &v.m_nPopGDMMinParentalMK},
           {IDC_WT_GD_AGU, &v.m_nPopGDMMeanParentalGU},
           {IDC_WT_GD_MGU, &v.m_nPopGDMMaxParentalGU}},
          "You need to enter at least one +ve weighting for matings ~prioritised~ by gene diversity composite "
          "ranking.");
}

// ==== The page alone ==================================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsSheetExtdPageOnly, CSettingsSheet)

CPrefSettingsSheetExtdPageOnly::CPrefSettingsSheetExtdPageOnly(CWnd* pParent, void* pCreatorValue)
    : CSettingsSheet(nullptr, "Preferences", pParent), m_pCreatorValue(pCreatorValue)
{
    // This constructor passes no document and leaves the page's m_pAnimalReg and m_bHasDatabase at
    // their defaults. Both are public, and m_bHasDatabase counts only if set before the page's
    // window is created.
    AddPage(&m_population);
}
