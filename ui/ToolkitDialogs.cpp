#include "ui/ToolkitDialogs.h"

#include "platform/window/Messages.h"
#include "platform/window/ResourceData.h"

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

CDialogTemplateData MakeGetText(UINT id, bool multiline)
{
    const int cx = multiline ? 260 : 240, editH = multiline ? 100 : 14;
    const int buttonsY = 19 + editH + 10;
    CDialogTemplateData t("Enter Text", kDialogStyle, 0, 0, cx, buttonsY + 21);
    (void)id;
    t.AddItem("STATIC", "", IDC_GET_TEXT_PROMPT, 7, 7, cx - 14, 10, WS_VISIBLE | SS_LEFT | SS_NOPREFIX);
    DWORD edit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    if (multiline)
        edit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    t.AddItem("EDIT", "", IDC_GET_TEXT_EDIT, 7, 19, cx - 14, editH, edit);
    t.AddItem("BUTTON", "OK", IDOK, cx - 115, buttonsY, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
    t.AddItem("BUTTON", "Cancel", IDCANCEL, cx - 57, buttonsY, 50, 14, WS_VISIBLE | WS_TABSTOP);
    return t;
}

struct Templates {
    CDialogTemplateData getText = MakeGetText(IDD_GET_TEXT, false);
    CDialogTemplateData getTextMultiline = MakeGetText(IDD_GET_TEXT_MULTILINE, true);
    CDialogTemplateData multilineEdit;
    AFX_DIALOG_RES getTextRes{};
    AFX_DIALOG_RES getTextMultilineRes{};

    Templates()
    {
        multilineEdit.SetHeader("Edit Text", kDialogStyle | WS_THICKFRAME, 0, 0, 300, 180);
        multilineEdit.AddItem("EDIT", "", IDC_MULTILINE_TEXT_EDIT, 7, 7, 286, 145,
                              WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                  ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN);
        multilineEdit.AddItem("BUTTON", "OK", IDOK, 185, 159, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
        multilineEdit.AddItem("BUTTON", "Cancel", IDCANCEL, 243, 159, 50, 14, WS_VISIBLE | WS_TABSTOP);
        // The registry keeps pointers: give each template its id in a copy that lives here.
        getTextRes = *getText.Get();
        getTextRes.id = IDD_GET_TEXT;
        getTextMultilineRes = *getTextMultiline.Get();
        getTextMultilineRes.id = IDD_GET_TEXT_MULTILINE;
    }
};

Templates& TheTemplates()
{
    static Templates t;
    return t;
}

}  // namespace

void RegisterToolkitDialogs()
{
    Templates& t = TheTemplates();
    if (!AfxFindDialogResource(IDD_GET_TEXT))
        AfxRegisterDialogResource(&t.getTextRes);
    if (!AfxFindDialogResource(IDD_GET_TEXT_MULTILINE))
        AfxRegisterDialogResource(&t.getTextMultilineRes);
}

const AFX_DIALOG_RES* GetMultilineTextEditTemplate()
{
    return TheTemplates().multilineEdit.Get();
}
