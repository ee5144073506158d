/*
 * Connects the dialogs, wizards, property pages and views of the form types to the code that
 * reaches them through hooks. InstallFormWindows fills those hooks and tables, and the functions
 * it puts there do their work when they are called later. Template wizards are kept in one map
 * from runtime class to function, which RegisterFormTemplateWizard fills and RunTemplateWizardFor
 * searches. The functions that create a form or edit its properties set the caller's name,
 * definition and id only on success.
 */
#include "forms/window/FormServices.h"

#include "platform/base/Object.h"
#include "platform/window/CommonDialogs.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/FileKinds.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/EntConfig.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/window/RegDocViewManager.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/BrowseFile.h"

#include "forms/CircAncBox.h"
#include "forms/DetailsBox.h"
#include "forms/DocFormMapMgr.h"
#include "forms/FieldCodeListings.h"
#include "forms/FormExport.h"
#include "forms/GizmoBox.h"
#include "forms/GizmoElements.h"
#include "forms/NewUserForm.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "forms/window/AcctFormPrinter.h"
#include "forms/window/AncestorsTemplateDlgs.h"
#include "forms/window/BoxSheet.h"
#include "forms/window/CageCardTemplatePage.h"
#include "forms/window/CircAncBoxPage.h"
#include "forms/window/CoverSheetTemplatePage.h"
#include "forms/window/DetailsBoxPage.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/DocFormPropertiesDlgs.h"
#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/DocFormView.h"
#include "forms/window/EntFormView.h"
#include "forms/window/FormTemplateDlgs.h"
#include "forms/window/GensTemplateDlg.h"
#include "forms/window/GizmoBoxPage.h"
#include "forms/window/ListingTemplateWizards.h"
#include "forms/window/LogoBoxPage.h"
#include "forms/window/NewUserFormSheet.h"
#include "forms/window/RectAncBoxPage.h"
#include "forms/window/RectAncTemplatePage.h"
#include "forms/window/ReportDlgs.h"
#include "typeset/StyleConfig.h"
#include "typeset/window/StyleConfigSheet.h"
#include "typeset/window/TextBoxPages.h"

#include <map>

namespace {

// The map is built on the first call, so even a registration made during static start-up finds it
// ready, whatever the order in which source files are initialised.
std::map<CRuntimeClass*, FormTemplateWizardFn>& Wizards()
{
    static std::map<CRuntimeClass*, FormTemplateWizardFn> wizards;
    return wizards;
}

BOOL NewForm(CWnd* pParent, CReg& reg, CNamedStringMap* definitions, CNamedIntMap* ids, int& nKind, CString& name,
             CString& definition, int& nId)
{
    CNewUserFormSheet sheet(pParent);
    sheet.m_pReg = &reg;
    for (int type = 0; type < FORMTYPE_COUNT; ++type) {
        // The sheet gets pointers into the caller's arrays, one map of definitions and one of ids
        // for each form type, so what is added through sheet.m_maps is found in the caller's maps.
        // Both arrays need FORMTYPE_COUNT elements.
        sheet.m_maps.definitions[type] = &definitions[type];
        sheet.m_maps.numbers[type] = &ids[type];
    }
    if (sheet.DoModal() != IDOK)
        return FALSE;
    CNewUserFormRequest request;
    request.nFormType = sheet.m_nFormType;
    request.strName = sheet.m_strFormName;
    request.bCreateNew = sheet.m_bCreateNew;
    request.strTemplateName = sheet.m_strTemplateName;
    request.strUserTemplate = sheet.m_strUserTemplateName;
    auto wizard = [&](CFormTemplate& tmpl, std::unique_ptr<CFormTemplateData>& choice) {
        return RunTemplateWizardFor(pParent, &reg, tmpl, TRUE, choice);
    };
    if (!MakeNewUserForm(reg, request, sheet.m_maps, wizard))
        return FALSE;
    nKind = request.nFormType;
    name = request.strName;
    // The outputs are set only once MakeNewUserForm has succeeded. Definition and id are looked up
    // under the requested name in the maps of the form's own type.
    definitions[nKind].Lookup(name, definition);
    ids[nKind].Lookup(name, nId);
    return TRUE;
}

}  // namespace

void RegisterFormTemplateWizard(CRuntimeClass* pTemplateClass, FormTemplateWizardFn wizard)
{
    Wizards()[pTemplateClass] = std::move(wizard);
}

bool RunTemplateWizardFor(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                          std::unique_ptr<CFormTemplateData>& choice)
{
    // A template class without a wizard of its own takes its base class's.
    for (CRuntimeClass* pClass = tmpl.GetRuntimeClass(); pClass; pClass = pClass->m_pBaseClass) {
        // The walk goes from the template's own class towards the root, so the nearest registered
        // wizard wins, and an entry with an empty function is passed over. If no class has one,
        // the general wizard after the loop runs. The search uses find, since operator[] would add
        // an empty entry for each class it visits.
        const auto found = Wizards().find(pClass);
        if (found != Wizards().end() && found->second)
            return found->second(pParent, pReg, tmpl, bForForm, choice);
    }
    return RunFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice);
}

// Gives TRUE only when the dialog was accepted and the text or the id really changed; in every
// other case definition and nNumber are left as they were.
BOOL EditUserFormProperties(CWnd* pParent, CReg& reg, int nFormType, CString& definition, int& nNumber)
{
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig || nFormType < 0 || nFormType >= FORMTYPE_COUNT || pConfig->GetFormTemplateCount(nFormType) == 0)
        return FALSE;
    // The first template of the type serves to create a form object of the right class; the layout
    // is then loaded from definition.
    std::unique_ptr<CForm> form = pConfig->GetFormTemplate(nFormType, 0)->CreateFormObject();
    if (!form || !form->LoadFromString(definition))
        return FALSE;
    // The id travels beside the definition, so it is set after loading, and a changed id counts as
    // a change even when the text is equal.
    form->m_nId = nNumber;
    if (!form->EditProperties(pParent, "Form Properties", FALSE, &reg, 1))
        return FALSE;
    const CString changed = form->SaveToString();
    if (changed == definition && form->m_nId == nNumber)
        return FALSE;
    definition = changed;
    nNumber = form->m_nId;
    return TRUE;
}

void RunExportDisplayedForm(CWnd* pParent, CReg& reg, int nFormType)
{
    const CString question = ExpandTerms(
        "The 'Export Form' feature is used to export the layout of a form by creating a small database file "
        "containing the displayed form, with no other data. This can then be imported into another database.\n\n"
        "The purpose of this feature is to make it easy for you to export and transfer (or email) a form layout to "
        "somebody else who has ~AppName~, so they may then import the form into their database.\n\nDo you want to "
        "continue?");
    // The text goes in as the argument of "%s", so a percent sign in an expanded term is not read
    // as a format.
    if (!YesNoMsg(nullptr, 0, "%s", question))
        return;
    CBrowseFileDlg dlg(FALSE, "Export Form", FILEKIND_DATABASE, nullptr, nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, pParent);
    dlg.SetControlText(IDOK, "Export");
    if (dlg.DoModal() != IDOK)
        return;
    ExportFormAsDatabase(reg, nFormType, dlg.GetChosenPath());
}

// The text boxes' own pages in their property sheets: a copy of the box's text each, taken
// back when it changed.
static void InstallTextBoxPages()
{
    CBoxKindPages text;
    // The cast is unchecked: it holds only while kind 't' is given to CTextBox objects. The same
    // goes for the kinds and casts below.
    text.add = [](CBox& box, CBoxSheet& sheet) {
        auto page = std::make_unique<CTextBoxPage>(sheet.m_pDoc);
        page->m_data = static_cast<CTextBox&>(box).m_textData;
        sheet.AddOwnedPage(std::move(page));
    };
    text.apply = [](CBox& box, CBoxSheet& sheet) {
        auto& textBox = static_cast<CTextBox&>(box);
        // The kind's page is found by its type, since the sheet may hold others. TRUE reports a
        // change, so an equal text gives FALSE; the search ends at the first page that differs.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CTextBoxPage*>(sheet.GetPage(i));
                page && !page->m_data.IsEqual(textBox.m_textData)) {
                textBox.m_textData = page->m_data;
                return TRUE;
            }
        return FALSE;
    };
    RegisterBoxKindPages('t', text);
    CBoxKindPages simple;
    simple.add = [](CBox& box, CBoxSheet& sheet) {
        auto page = std::make_unique<CSimpleTextBoxPage>(sheet.m_pDoc);
        page->m_data = static_cast<CSimpleTextBox&>(box).m_simpleData;
        sheet.AddOwnedPage(std::move(page));
    };
    simple.apply = [](CBox& box, CBoxSheet& sheet) {
        auto& simpleBox = static_cast<CSimpleTextBox&>(box);
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CSimpleTextBoxPage*>(sheet.GetPage(i));
                page && !page->m_data.IsEqual(simpleBox.m_simpleData)) {
                simpleBox.m_simpleData = page->m_data;
                return TRUE;
            }
        return FALSE;
    };
    RegisterBoxKindPages('s', simple);
}

// The page of the sheet of type T, if the kind added one.
template <class T> static T* FindKindPage(CBoxSheet& sheet)
{
    // The first page of the type is taken. Null tells the apply functions that there is nothing to
    // take back, and they answer FALSE.
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (auto* page = dynamic_cast<T*>(sheet.GetPage(i)))
            return page;
    return nullptr;
}

// The ancestor chart's, the details box's and the merge-field box's own pages.
static void InstallChartBoxPages()
{
    CBoxKindPages rect;
    rect.add = [](CBox& box, CBoxSheet& sheet) {
        auto page = std::make_unique<CRectAncBoxPage>(sheet.m_pDoc);
        // The page is loaded before the sheet takes it over, because the pointer is empty after
        // the move.
        page->LoadFromBox(static_cast<CRectAncBox&>(box));
        sheet.AddOwnedPage(std::move(page));
    };
    rect.apply = [](CBox& box, CBoxSheet& sheet) {
        auto* page = FindKindPage<CRectAncBoxPage>(sheet);
        return page ? page->ApplyToBox(static_cast<CRectAncBox&>(box)) : FALSE;
    };
    RegisterBoxKindPages('r', rect);
    CBoxKindPages circ;
    circ.add = [](CBox& box, CBoxSheet& sheet) {
        auto page = std::make_unique<CCircAncBoxPage>(sheet.m_pDoc);
        page->LoadFromBox(static_cast<CCircAncBox&>(box));
        sheet.AddOwnedPage(std::move(page));
    };
    circ.apply = [](CBox& box, CBoxSheet& sheet) {
        auto* page = FindKindPage<CCircAncBoxPage>(sheet);
        return page ? page->ApplyToBox(static_cast<CCircAncBox&>(box)) : FALSE;
    };
    RegisterBoxKindPages('c', circ);
    CBoxKindPages details;
    details.add = [](CBox& box, CBoxSheet& sheet) {
        sheet.AddOwnedPage(std::make_unique<CDetailsBoxPage>(sheet.m_pDoc, static_cast<CDetailsBox&>(box).m_details));
    };
    details.apply = [](CBox& box, CBoxSheet& sheet) {
        auto* page = FindKindPage<CDetailsBoxPage>(sheet);
        return page ? ApplyDetailsBoxPage(static_cast<CDetailsBox&>(box), *page) : FALSE;
    };
    RegisterBoxKindPages('d', details);
    CBoxKindPages gizmo;
    gizmo.add = [](CBox& box, CBoxSheet& sheet) {
        // This page also gets the sheet's register and record, which the pages of the other kinds
        // here do without.
        sheet.AddOwnedPage(MakeGizmoBoxPage(static_cast<CGizmoBox&>(box), sheet.m_pReg, DWORD(sheet.m_nEntry)));
    };
    gizmo.apply = [](CBox& box, CBoxSheet& sheet) {
        auto* page = FindKindPage<CGizmoBoxPage>(sheet);
        return page ? ApplyGizmoBoxPage(static_cast<CGizmoBox&>(box), *page) : FALSE;
    };
    RegisterBoxKindPages('z', gizmo);
}

// Print and Save Form As of the document form view: the displayed record first, the others of
// the register's current index on choice. A quick print runs the job without the dialog.
static void PrintDocumentForm(CDocFormView& view, const CString& name, const CString& definition, BOOL bSave,
                              BOOL bQuick)
{
    CReg* pReg = view.GetReg();
    if (!pReg)
        return;
    // The index is the one the document's settings name for this register; without a document,
    // settings or such an index, the second lookup is tried.
    const CRegDocSettings* settings = pReg->GetDoc() ? pReg->GetDoc()->GetSettings() : nullptr;
    CRegIndex* pIndex = settings ? pReg->FindIndex(settings->GetIndexName(pReg->GetRegNo())) : nullptr;
    if (!pIndex)
        pIndex = pReg->FindIndex("");
    constexpr int kSelectedRecord = 2;
    const CDocFormWnd& wnd = view.GetFormWnd();
    // Saving is decided first, so bQuick has no effect on it.
    if (bSave) {
        CDocFormSaveDlg dlg(IDD_DOCFORM_SAVE, pReg, nullptr, name, definition, pIndex, view.GetEnt(), kSelectedRecord);
        dlg.m_strViewOption = wnd.GetViewOptionName();
        dlg.m_nViewOption = wnd.GetViewOptionValue();
        dlg.DoModal();
        return;
    }
    CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, pReg, nullptr, name, definition, pIndex, view.GetEnt(), kSelectedRecord);
    dlg.m_strViewOption = wnd.GetViewOptionName();
    dlg.m_nViewOption = wnd.GetViewOptionValue();
    if (!bQuick) {
        dlg.DoModal();
        return;
    }
    // The dialog object serves here without being shown: it loads the form and the printer, runs
    // the job, and remembers the print only if both succeeded. Since && stops at the first
    // failure, no job runs on a form that did not load.
    if (dlg.LoadFormAndPrinter() && dlg.RunJob())
        dlg.RememberPrinted();
}

void InstallFormWindows()
{
    InstallReportWindows();
    InstallFieldCodeListings();
    InstallAcctFormPrinter();
    // A level of 0 or less leaves the present value of s_nSystemLevel in place.
    if (g_nWindowsVersionLevel > 0)
        CEntConfig::s_nSystemLevel = g_nWindowsVersionLevel;
    CForm::CWizardHooks& hooks = CForm::WizardHooks();
    hooks.chooseTemplate = [](CWnd* pParent, CReg* pReg, int nFormType, BOOL bForForm, CString& templateName) {
        if (!pReg)
            return false;
        CChooseFormTemplateDlg dlg(*pReg, nFormType, bForForm, pParent);
        if (dlg.DoModal() != IDOK)
            return false;
        // The name is written only after OK, so on false the caller's string is unchanged.
        templateName = dlg.m_strChosen;
        return true;
    };
    hooks.runWizard = &RunTemplateWizardFor;
    // Classes with a wizard of their own are named here; a template class derived from one of them
    // finds it through its chain of base classes.
    RegisterFormTemplateWizard(RUNTIME_CLASS(CDocFormTemplate), &RunDocFormTemplateWizard);
    RegisterFormTemplateWizard(RUNTIME_CLASS(CRectAncDocFormTemplate), &RunRectAncTemplateWizard);
    RegisterFormTemplateWizard(RUNTIME_CLASS(CCageCardDocFormTemplate), &RunCageCardTemplateWizard);
    RegisterFormTemplateWizard(RUNTIME_CLASS(CCoverSheetDocFormTemplate), &RunCoverSheetTemplateWizard);
    RegisterFormTemplateWizard(RUNTIME_CLASS(CGensDocFormTemplate), &RunGensDocFormTemplateWizard);
    InstallListingTemplateWizards();
    InstallPedigreeTemplateWizards();
    // The ancestor charts' generation and heading styles change in the details-style sheet.
    SetGenStyleEditor([](CWnd* pParent, CStyleSpec& style, int nKind, const CString&) {
        // A negative nKind selects the ancestor styles, any other the style info of that kind. The
        // sheet's result is in sheet.m_spec, and style is overwritten only on OK.
        CStyleConfigInfo& info = nKind < 0 ? GetAncestorStyleConfigInfo() : GetStyleConfigInfoForKind(nKind);
        CStyleConfigSheet sheet(pParent, style, info, STYLE_OUTPUT_DOCUMENT, TRUE);
        if (CStyleConfigButton::s_runSheet(sheet) != IDOK)
            return FALSE;
        style = sheet.m_spec;
        return TRUE;
    });
    CUserFormServices& services = CUserFormsDlg::Services();
    services.newForm = &NewForm;
    services.editProperties = &EditUserFormProperties;
    services.exportForm = &RunExportDisplayedForm;
    // Document forms show in their own view; the other types keep theirs.
    services.formViewClass = [previous = services.formViewClass](int nKind) -> CRuntimeClass* {
        // previous is a copy taken before the assignment; calling services.formViewClass by name
        // here would call this same function without end. It may be empty, and then the other
        // types get no view class.
        if (nKind == FORMTYPE_DOCUMENT)
            return RUNTIME_CLASS(CDocFormView);
        return previous ? previous(nKind) : nullptr;
    };
    CRegDocViewManager::CDesignModeHooks& design = CRegDocViewManager::DesignModeHooks();
    design.isDesigning = [] { return CDocFormView::IsDesignMode(); };
    design.focusDesignWindow = [] { CDocFormView::ShowFinishDesignModeMessage(); };
    // Merge fields draw their designer's aids while the form view designs.
    SetFormDesignModeQuery([]() -> BOOL { return CDocFormView::IsDesignMode(); });
    InstallTextBoxPages();
    InstallChartBoxPages();
    InstallLogoAndPictureBoxPages();
    CDocForm::PropertiesEditorHook() = &ShowDocFormProperties;
    RegisterDocFormLists();
    CDocFormView::PrintService() = &PrintDocumentForm;
    // The form types' views derive from the record form view, which follows the record and
    // the form chosen.
    services.showForm = [](CWnd* pView, CReg& reg, int, const CString& name, int nEntry) {
        if (auto* pFormView = dynamic_cast<CEntFormView*>(pView)) {
            // The register doubles as the record's source, which must not be null for
            // HasDisplayedRecord. If the register is new to the view, SetRecord by default already
            // runs an update with hint 0 and may have shown the right form.
            pFormView->SetRecord(&reg, &reg, nEntry);
            // A second update is needed only if the names still differ. Hint 1 leaves the form
            // hierarchy as it is; the name itself is not passed on, since OnUpdate chooses it
            // again from the register.
            if (pFormView->GetDisplayedFormName() != name)
                pFormView->OnUpdate(nullptr, 1, nullptr);
        }
    };
}
