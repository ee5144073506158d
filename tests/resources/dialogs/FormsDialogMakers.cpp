// The sweep's makers for the forms, reports and printing windows: form templates, their boxes and gizmos, field comparison and match data, output fields, index columns, styles and the print and save dialogs.
#include "platform/base/Folders.h"

#include "resources/docforms/ids/DocForms.h"
#include "resources/forms/ids/DocFormTemplateDialogs.h"
#include "resources/forms/ids/LogoPictureDialogs.h"

#include "foundation/StringUtil.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "fields/FieldCriteria.h"
#include "fields/FieldVal.h"
#include "fields/window/CriteriaDlgs.h"
#include "registers/BulkChange.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"
#include "registers/window/RegIndexColsEditors.h"

#include "breeding/document/PvDoc.h"
#include "forms/CircAncBox.h"
#include "forms/DecorativeText.h"
#include "forms/DocForm.h"
#include "forms/DocFormTemplate.h"
#include "forms/GizmoBox.h"
#include "forms/RectAncBox.h"
#include "forms/ReportLayout.h"
#include "forms/TextForm.h"
#include "forms/window/AdornedOutputFieldCtrls.h"
#include "forms/window/BoxSheet.h"
#include "forms/window/CircAncBoxPage.h"
#include "forms/window/DecorativeTextBrowser.h"
#include "forms/window/DocFormChooserPrintDlg.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/DocFormPropertiesDlgs.h"
#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/GenSizesAndStylesCtrls.h"
#include "forms/window/GizmoBoxPage.h"
#include "forms/window/GizmoItemDlg.h"
#include "forms/window/TextFormDlgs.h"
#include "forms/window/TextFormPrintDlg.h"
#include "records/RegisterNumbers.h"

#include "DialogMakers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <typeindex>
#include <typeinfo>

namespace {

using Ctx = SDialogSweepContext;

struct SNamedForm {
    CString name;
    CString definition;
    int nReg = -1;
};

// The register's first stock form of the form type by name, with the definition the form view
// shows it by (stock forms are made from their templates when first asked for).
SNamedForm FirstStockForm(Ctx& c, int nReg, int nFormType)
{
    SNamedForm first;
    first.nReg = nReg;
    CConfigObjectMapMgr* pForms = c.Reg(nReg).GetSampleFormMapMgr(nFormType);
    for (POSITION pos = pForms ? pForms->m_definitions.GetStartPosition() : nullptr; pos;) {
        CString name, definition;
        pForms->m_definitions.GetNextAssoc(pos, name, definition);
        if (first.name.IsEmpty() || name < first.name)
            first.name = name;
    }
    if (!first.name.IsEmpty())
        first.definition = CFormMapMgr::GetRegBuiltInDefinition(c.Reg(nReg), nFormType, first.name);
    return first;
}

// The document forms the registers' templates make, in turn until fn takes one: the animals'
// first, what each template makes from the choice it starts with, then from each of its
// layouts. (The stock forms are made by the same templates.)
template <class TFn> bool ForEachSampleDocForm(Ctx& c, TFn fn)
{
    std::vector<int> regs{breg_animals};
    for (int nReg = 0; nReg < c.doc.GetRegCount(); ++nReg)
        if (nReg != breg_animals)
            regs.push_back(nReg);
    for (int nReg : regs) {
        CReg& reg = c.Reg(nReg);
        const CEntConfig* pConfig = reg.GetConfig();
        const int nTemplates = pConfig ? pConfig->GetFormTemplateCount(FORMTYPE_DOCUMENT) : 0;
        for (bool bLayouts : {false, true})
            for (int i = 0; i < nTemplates; ++i)
                if (CFormTemplate* pTemplate = pConfig->GetFormTemplate(FORMTYPE_DOCUMENT, i)) {
                    pTemplate->CallSetUpIfNoLayouts();
                    CStringArray layouts;
                    CArray<int, int> values;
                    if (bLayouts)
                        pTemplate->GetLayouts(layouts, values);
                    else
                        layouts.Add(CString());
                    for (int n = 0; n < layouts.GetSize(); ++n) {
                        std::unique_ptr<CFormTemplateData> choice = pTemplate->CreateChoice(layouts[n], -1);
                        SNamedForm form;
                        form.name = pTemplate->GetName();
                        form.nReg = nReg;
                        int nNumber = -1;
                        pTemplate->GenerateFormDefinition(0, &reg, *choice, form.definition, nNumber, CString());
                        if (!form.definition.IsEmpty() && fn(form))
                            return true;
                    }
                }
    }
    return false;
}

// A box of the kind in a form read afresh, with the form it is in, as the form view's design
// mode holds them.
struct SFormBox {
    std::unique_ptr<CDocForm> form;
    SNamedForm source;
    CBox* box = nullptr;
};

CBox* FindIn(CDocForm& form, char letter)
{
    for (int n = 0; n < form.GetBoxCount(); ++n)
        if (form.GetBox(n)->GetKindLetter() == letter)
            return form.GetBox(n);
    return nullptr;
}

SFormBox FindBox(Ctx& c, char letter)
{
    // The form each kind was found in first, looked for once.
    static std::map<char, SNamedForm> found;
    auto at = found.find(letter);
    if (at == found.end()) {
        SNamedForm first;
        ForEachSampleDocForm(c, [&](const SNamedForm& form) {
            CDocForm read;
            if (!read.LoadFromString(form.definition) || !FindIn(read, letter))
                return false;
            first = form;
            return true;
        });
        at = found.emplace(letter, first).first;
    }
    SFormBox result;
    result.source = at->second;
    result.form = std::make_unique<CDocForm>();
    if (!result.source.definition.IsEmpty() && result.form->LoadFromString(result.source.definition))
        result.box = FindIn(*result.form, letter);
    return result;
}

// A box's properties, as the design view opens them for the box selected.
void EditBox(Ctx& c, char letter)
{
    SFormBox found = FindBox(c, letter);
    if (!found.box)
        return;
    CStringArray names;
    CDWordArray ids;
    for (int i = 0; i < found.form->GetBoxCount(); ++i) {
        names.Add(found.form->GetBox(i)->m_data.m_name);
        ids.Add(DWORD(found.form->GetBox(i)->m_data.m_id));
    }
    CReg& reg = c.Reg(found.source.nReg);
    EditBoxProperties(*found.box, *found.form, &reg, 0, c.pParent, found.source.name, found.source.definition, names,
                      ids, c.First(found.source.nReg));
}

// The index the form view prints from: the one the database's settings name for the register.
CRegIndex* PrintIndex(Ctx& c, int nReg)
{
    CReg& reg = c.Reg(nReg);
    const CRegDocSettings* settings = reg.GetDoc() ? reg.GetDoc()->GetSettings() : nullptr;
    CRegIndex* pIndex = settings ? reg.FindIndex(settings->GetIndexName(nReg)) : nullptr;
    return pIndex ? pIndex : reg.FindIndex("");
}

constexpr int kSelectedRecord = 2;  // the print dialogs' scope: the record shown

// The animals' standard report layouts by name, as the Report Layout dialog reads them.
std::vector<CReportLayout> ReportLayouts(Ctx& c)
{
    std::vector<CReportLayout> layouts;
    const CEntConfig* pConfig = c.Reg(breg_animals).GetConfig();
    if (!pConfig)
        return layouts;
    std::vector<std::pair<CString, CString>> named;
    for (POSITION pos = pConfig->m_defaultReportLayouts.GetStartPosition(); pos;) {
        CString name, definition;
        pConfig->m_defaultReportLayouts.GetNextAssoc(pos, name, definition);
        named.emplace_back(name, definition);
    }
    std::sort(named.begin(), named.end());
    for (const auto& [name, definition] : named)
        if (CReportLayout layout; layout.LoadFromString(definition))
            layouts.push_back(layout);
    return layouts;
}

// The first column (nList 0) or grouping field (1) of the first layout that has one.
BOOL FirstReportField(Ctx& c, int nList, CReportLayoutOutputField& field)
{
    for (const CReportLayout& layout : ReportLayouts(c)) {
        const CStringArray& fields = nList == 0 ? layout.m_outputFields : layout.m_groupFields;
        if (fields.GetSize() > 0 && field.LoadFromString(fields[0]))
            return TRUE;
    }
    return FALSE;
}

// A text template's wizard that asks more on pages of its own is a sheet over its template
// page; no template of the program's own asks more yet, so the sheet is made as such a wizard
// makes it, over the register's first text template.
void TextTemplateSheet(Ctx& c)
{
    CReg& reg = c.Reg(breg_animals);
    const CEntConfig* pConfig = reg.GetConfig();
    CFormTemplate* pTemplate = pConfig && pConfig->GetFormTemplateCount(FORMTYPE_TEXT) > 0
                                   ? pConfig->GetFormTemplate(FORMTYPE_TEXT, 0)
                                   : nullptr;
    if (!pTemplate)
        return;
    pTemplate->CallSetUpIfNoLayouts();
    CTextFormTemplateSheet sheet(*pTemplate, TRUE, c.pParent);
    CTextFormTemplatePage page(&reg, *pTemplate, CString(), TRUE);
    sheet.AddTemplatePage(&page);
    if (sheet.DoModal() == IDOK)
        sheet.TakeChoice();
}

// The same for a document template: its template page in a wizard sheet.
void DocTemplateSheet(Ctx& c)
{
    CReg& reg = c.Reg(breg_animals);
    const CEntConfig* pConfig = reg.GetConfig();
    for (int i = 0; pConfig && i < pConfig->GetFormTemplateCount(FORMTYPE_DOCUMENT); ++i)
        if (auto* pTemplate = dynamic_cast<CDocFormTemplate*>(pConfig->GetFormTemplate(FORMTYPE_DOCUMENT, i))) {
            pTemplate->CallSetUpIfNoLayouts();
            CDocFormTemplateSheet sheet(pTemplate->GetWizardTitle(TRUE), c.pParent);
            CDocFormTemplatePage page(IDD_DOC_FORM_TEMPLATE_PAGE, &reg, *pTemplate, CString(), -1, TRUE);
            sheet.AddTemplatePage(&page);
            sheet.DoModal();
            return;
        }
}

// Each kind of condition and of sort key the animals' searchable fields have, edited as the
// criteria lists edit one: the first field of each kind.
template <class TData, class TMake> void EditEachKind(Ctx& c, TMake make, BOOL (*edit)(TData&, CReg*, CWnd*))
{
    CReg& reg = c.Reg(breg_animals);
    CEnt* pEnt = c.Ent(breg_animals);
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pEnt || !pConfig)
        return;
    std::set<std::type_index> done;
    for (int i = 0; i < pConfig->m_visibleSearchable.GetSize(); ++i) {
        const EField field = pConfig->m_visibleSearchable[i];
        const CFieldVal* pVal = pEnt->GetFieldVal(field);
        std::unique_ptr<TData> pData(pVal ? make(*pVal, field, reg) : nullptr);
        if (pData && done.insert(typeid(*pData)).second)
            edit(*pData, &reg, c.pParent);
    }
}

// A merge-field box's items as its page holds them. The merge forms' boxes start with none; the
// user adds them one by one, each with an Id of its own.
struct SGizmoItems {
    std::vector<std::unique_ptr<CGizmoBoxItem>> made;
    std::vector<CGizmoBoxItem*> items;
    int nReg = breg_animals;
};

SGizmoItems GizmoItems(Ctx& c)
{
    SGizmoItems result;
    SFormBox found = FindBox(c, 'z');
    if (found.box)
        result.nReg = found.source.nReg;
    for (const char* id : {"Name", "Born"}) {
        result.made.push_back(std::make_unique<CGizmoBoxItem>());
        result.made.back()->m_id = id;
        result.items.push_back(result.made.back().get());
    }
    return result;
}

}  // namespace

#define MAKER(Class, body)                                                                                             \
    {                                                                                                                  \
#Class, [](Ctx & c) { (void)c; body; }                                                                                 \
    }

std::vector<SDialogMaker> FormsDialogMakers()
{
    return {
        // ---- A document form's boxes in design mode, each kind's sheet --------------------
        MAKER(CBoxSheet,
              {
                  for (char letter : {'t', 's', 'r', 'c', 'd', 'l', 'p', 'z'})
                      EditBox(c, letter);
              }),
        // The circular chart's "Custom Text" of an advanced row: the text and style the
        // row's current style gives, as the page starts it.
        MAKER(CCircAncBoxCustomGenDlg,
              {
                  SFormBox found = FindBox(c, 'c');
                  auto* pBox = dynamic_cast<CCircAncBox*>(found.box);
                  if (!pBox)
                      return;
                  CCircAncBoxCustomGenDlg dlg(c.pParent, &c.doc);
                  CCircAncBox::BuildDefaultGenerationText(&dlg.m_text, &dlg.m_style, 1, pBox->m_settings.m_nGenerations,
                                                          pBox->m_settings.m_styles[0]);
                  dlg.DoModal();
              }),
        // The logo box page's Choose...: the decorative texts of the program's artwork.
        MAKER(CCalligraphicTextBrowserDlg,
              {
                  CDecorativeTextCatalogue catalogue(AppendPath(GetProgramArtworkFolder(), "DecorativeText"));
                  Modal<CCalligraphicTextBrowserDlg>(IDD_CALLIGRAPHIC_TEXT, "CalligraphicTextBrowserDlg", catalogue,
                                                     c.pParent);
              }),
        // A merge-field box page's Add and Edit, and its Common Properties of two items.
        MAKER(CGizmoBoxItemDlg,
              {
                  SGizmoItems g = GizmoItems(c);
                  CGizmoBoxItem added;
                  CGizmoBoxItemDlg::EditItem(added, &c.Reg(g.nReg), g.items, c.pParent);
                  std::vector<CGizmoBoxItem*> others(g.items.begin() + 1, g.items.end());
                  CGizmoBoxItemDlg::EditItem(*g.items.front(), &c.Reg(g.nReg), others, c.pParent);
              }),
        MAKER(CGizmoBoxItemsCommonDataDlg,
              {
                  SGizmoItems g = GizmoItems(c);
                  CGizmoBoxItemsCommonDataDlg dlg(c.pParent);
                  dlg.m_pReg = &c.Reg(g.nReg);
                  dlg.m_editedItems.assign(g.items.begin(), g.items.begin() + 2);
                  dlg.DoModal();
              }),
        // The first generation's style in a chart's box page (its "..." beside the row): the
        // details-style sheet.
        MAKER(CStyleConfigSheet,
              {
                  SFormBox found = FindBox(c, 'r');
                  auto* pBox = dynamic_cast<CRectAncBox*>(found.box);
                  CStyleSpec style = pBox ? pBox->m_settings.m_styles[0] : CStyleSpec();
                  EditGenStyle(c.pParent, style, -1, "These are the details that are displayed for the parents.");
              }),

        // ---- A document form's page settings, each in its own dialog, as the form view's
        // Printer/Paper, Watermark and Page Border open them ------------------------------
        MAKER(CDocFormPropertiesBaseDlg,
              {
                  const SNamedForm shown = FirstStockForm(c, breg_animals, FORMTYPE_DOCUMENT);
                  for (LPARAM flags : {DOCFORMPROPS_PRINTER_PAPER, DOCFORMPROPS_WATERMARK, DOCFORMPROPS_PAGE_BORDER})
                      if (CDocForm form; form.LoadFromString(shown.definition))
                          form.EditFormProperties(c.pParent, shown.name, &c.Reg(breg_animals), TRUE, flags);
              }),

        // ---- Printing and saving forms ----------------------------------------------------
        // The document form view's Print and Save Form As, on the record shown.
        MAKER(CDocFormPrintDlg,
              {
                  const SNamedForm form = FirstStockForm(c, breg_animals, FORMTYPE_DOCUMENT);
                  CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &c.Reg(breg_animals), nullptr, form.name, form.definition,
                                       PrintIndex(c, breg_animals), c.First(breg_animals), kSelectedRecord);
                  dlg.DoModal();
              }),
        MAKER(CDocFormSaveDlg,
              {
                  const SNamedForm form = FirstStockForm(c, breg_animals, FORMTYPE_DOCUMENT);
                  CDocFormSaveDlg dlg(IDD_DOCFORM_SAVE, &c.Reg(breg_animals), nullptr, form.name, form.definition,
                                      PrintIndex(c, breg_animals), c.First(breg_animals), kSelectedRecord);
                  dlg.DoModal();
              }),
        // "Print Form" with its chooser, as a record's own print command opens it.
        MAKER(CDocFormChooserPrintDlg,
              {
                  CString used;
                  PrintRecordWithChosenForm(&c.Reg(breg_animals), c.First(breg_animals), c.pParent,
                                            FirstStockForm(c, breg_animals, FORMTYPE_DOCUMENT).name, used);
              }),
        // The text form view's Print.
        MAKER(CTextFormPrintDlg,
              {
                  const SNamedForm form = FirstStockForm(c, breg_animals, FORMTYPE_TEXT);
                  CTextFormPrintDlg dlg(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals), c.First(breg_animals),
                                        CMultipleEntryScope::scopeBest, form.name, form.definition);
                  dlg.DoModal();
              }),

        // ---- Form templates ---------------------------------------------------------------
        // New Form's choice of template, for a form type with several.
        MAKER(CChooseFormTemplateDlg,
              {
                  CString name;
                  if (const auto& choose = CForm::WizardHooks().chooseTemplate)
                      choose(c.pParent, &c.Reg(breg_animals), FORMTYPE_DOCUMENT, TRUE, name);
              }),
        MAKER(CTextFormTemplateSheet, TextTemplateSheet(c)),
        MAKER(CDocFormTemplateSheet, DocTemplateSheet(c)),

        // ---- Criteria, columns and output fields ------------------------------------------
        MAKER(CFieldMatchDataDlg,
              EditEachKind<CFieldMatchData>(
                  c,
                  [](const CFieldVal& val, EField field, CReg& reg) { return val.NewMatchData(field, &reg, nullptr); },
                  &EditFieldMatchData)),
        MAKER(CFieldCompareDataDlg,
              EditEachKind<CFieldCompareData>(
                  c, [](const CFieldVal& val, EField field, CReg& reg) { return val.NewCompareData(field, &reg, 0); },
                  &EditFieldCompareData)),
        // A list's Customise Column: a column of the animals' main index, and the custom
        // column that Add fills in first.
        MAKER(CRegIndexColItemDlg,
              {
                  CRegIndex* pIndex = c.Index(breg_animals);
                  CRegIndexColItem column =
                      pIndex && pIndex->m_columns.GetSize() > 0 ? pIndex->m_columns[0] : CRegIndexColItem();
                  Modal<CRegIndexColItemDlg>(&c.Reg(breg_animals), column, c.pParent);
                  CRegIndexColItem custom = CRegIndexColItem::Custom("Custom", "ENTER TEXT");
                  Modal<CRegIndexColItemDlg>(&c.Reg(breg_animals), custom, c.pParent);
              }),
        // The Report Layout dialog's Edit on a column and on a grouping field, and the text
        // export layout's Edit on a column.
        MAKER(CReportLayoutOutputFieldDlg,
              {
                  for (int nList : {0, 1})
                      if (CReportLayoutOutputField field; FirstReportField(c, nList, field))
                          field.Edit(c.Reg(breg_animals), c.pParent, nList);
              }),
        MAKER(CAdornedOutputFieldDlg,
              {
                  CReportLayoutOutputField column;
                  CAdornedOutputField field;
                  if (FirstReportField(c, 0, column))
                      field.m_strName = column.m_strName;
                  field.Edit(c.Reg(breg_animals), c.pParent, 0);
              }),
    };
}

#undef MAKER

std::vector<SDialogException> FormsDialogExceptions()
{
    return {};
}
