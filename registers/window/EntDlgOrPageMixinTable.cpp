// The record mixin's binding table: each row runs the typed operations of its kind of control,
// the "shown", label and exchange passes in the table's order.
#include "registers/window/EntDlgOrPageMixin.h"
#include "registers/window/RefCtrls.h"

void CEntDlgOrPageMixin::BindField(CEntBinding row)
{
    DeclarePageField(row.field);
    if (row.kind == entPairRadio)
        DeclarePageField(row.options.second);
    m_bindings.push_back(std::move(row));
}

void CEntDlgOrPageMixin::BindFields(std::initializer_list<CEntBinding> rows)
{
    for (const CEntBinding& row : rows)
        BindField(row);
}

void CEntDlgOrPageMixin::ShowBoundFields(CWnd* pDlg)
{
    for (const CEntBinding& row : m_bindings) {
        const CEntBindingOptions& o = row.options;
        switch (row.kind) {
        case entText:
            MarkTextFieldShown(pDlg, row.nIDC, row.field, o.pEdit, o.pszDefault);
            break;
        case entSelectedText:
            MarkSelectedTextFieldShown(pDlg, row.nIDC, row.field, o.pEdit, o.pszDefault);
            break;
        case entFileName:
            MarkFileNameFieldShown(pDlg, row.nIDC, row.field, o.pBrowse, o.file);
            break;
        case entPictureFile:
            MarkPictureFileFieldShown(pDlg, row.nIDC, row.field, o.pBrowse, o.pszHint, o.pPreviewEdit);
            break;
        case entCombo:
            MarkComboFieldShown(pDlg, row.nIDC, row.field);
            break;
        case entNumber:
            MarkNumberFieldShown(pDlg, row.nIDC, row.field, o.nMin, o.nMax);
            break;
        case entCheck:
            MarkCheckFieldShown(pDlg, row.nIDC, row.field);
            break;
        case entRadio:
            MarkRadioFieldShown(pDlg, row.nIDC, row.field);
            break;
        case entPairRadio:
            MarkPairRadioFieldShown(pDlg, row.nIDC, row.field, o.second);
            break;
        case entDate:
            MarkDateFieldShown(pDlg, row.nIDC, row.field, o.pCalendar, o.pszTip);
            break;
        case entTimeOfDay:
            MarkTimeOfDayFieldShown(pDlg, row.nIDC, row.field, o.pszTip);
            break;
        case entCurrency:
            MarkCurrencyFieldShown(pDlg, row.nIDC, row.field, o.pCalculator, o.pszTip);
            break;
        case entRef:
            if (o.pGroup && o.pszTip)
                o.pGroup->SetTipSuffix(o.pszTip);
            InitRefCtrlsShown(pDlg, row.nIDC, row.field, o.pGroup, o.link);
            break;
        }
    }
}

void CEntDlgOrPageMixin::LabelBoundFields(CWnd* pDlg)
{
    for (const CEntBinding& row : m_bindings) {
        const CEntBindingOptions& o = row.options;
        if (o.bOwnLabel)
            continue;
        switch (row.kind) {
        case entText:
            SetTextFieldLabel(pDlg, row.nIDC, row.field, o.pEdit, o.pszDefault);
            break;
        case entSelectedText:
            SetSelectedTextFieldLabel(pDlg, row.nIDC, row.field, o.pEdit, o.pszDefault);
            break;
        case entFileName:
            SetFileNameFieldLabel(pDlg, row.nIDC, row.field, o.pBrowse, o.file);
            break;
        case entPictureFile:
            SetPictureFileFieldLabel(pDlg, row.nIDC, row.field, o.pBrowse, o.pszHint, o.pPreviewEdit);
            break;
        case entCombo:
            SetComboFieldLabel(pDlg, row.nIDC, row.field);
            break;
        case entNumber:
            SetNumberFieldLabel(pDlg, row.nIDC, row.field, o.nMin, o.nMax);
            break;
        case entCheck:
            SetCheckFieldLabel(pDlg, row.nIDC, row.field);
            break;
        case entRadio:
            SetRadioFieldLabel(pDlg, row.nIDC, row.field);
            break;
        case entPairRadio:
            SetPairRadioFieldLabel(pDlg, row.nIDC, row.field, o.second);
            break;
        case entDate:
            SetDateFieldLabel(pDlg, row.nIDC, row.field, o.pCalendar, o.pszTip);
            break;
        case entTimeOfDay:
            SetTimeOfDayFieldLabel(pDlg, row.nIDC, row.field, o.pszTip);
            break;
        case entCurrency:
            SetCurrencyFieldLabel(pDlg, row.nIDC, row.field, o.pCalculator, o.pszTip);
            break;
        case entRef:
            InitRefCtrlsLabel(pDlg, row.nIDC, row.field, o.pGroup, o.link);
            break;
        }
    }
}

void CEntDlgOrPageMixin::DDX_BoundFields(CDataExchange* pDX)
{
    for (const CEntBinding& row : m_bindings)
        ExchangeBoundRow(pDX, row);
}

void CEntDlgOrPageMixin::DDX_BoundField(CDataExchange* pDX, int nIDC)
{
    for (const CEntBinding& row : m_bindings)
        if (row.nIDC == nIDC)
            ExchangeBoundRow(pDX, row);
}

void CEntDlgOrPageMixin::ExchangeBoundRow(CDataExchange* pDX, const CEntBinding& row)
{
    const CEntBindingOptions& o = row.options;
    if (o.bShowOnly && pDX->m_bSaveAndValidate)
        return;
    switch (row.kind) {
    case entText:
        DDX_EntText(pDX, row.nIDC, row.field, o.pEdit, o.pszDefault);
        break;
    case entSelectedText:
        DDX_EntSelectedText(pDX, row.nIDC, row.field, o.pEdit, o.pszDefault);
        break;
    case entFileName:
        DDX_EntFileName(pDX, row.nIDC, row.field, o.pBrowse, o.file);
        break;
    case entPictureFile:
        DDX_EntPictureFile(pDX, row.nIDC, row.field, o.pBrowse, o.pszHint, o.pPreviewEdit,
                           o.ppPreview ? *o.ppPreview : nullptr);
        break;
    case entCombo: {
        CStringArray items;
        if (o.items && !pDX->m_bSaveAndValidate)
            o.items(items);
        DDX_EntCombo(pDX, row.nIDC, row.field, o.pCombo, items, FALSE, o.pszDefault);
        break;
    }
    case entNumber:
        DDX_EntNumber(pDX, row.nIDC, row.field, o.nMin, o.nMax);
        break;
    case entCheck:
        DDX_EntCheck(pDX, row.nIDC, row.field);
        break;
    case entRadio:
        DDX_EntRadio(pDX, row.nIDC, row.field);
        break;
    case entPairRadio:
        DDX_EntPairRadio(pDX, row.nIDC, row.field, o.second);
        break;
    case entDate:
        DDX_EntDate(pDX, row.nIDC, row.field, o.pCalendar, o.pszTip);
        break;
    case entTimeOfDay:
        DDX_EntTimeOfDay(pDX, row.nIDC, row.field, o.pszTip);
        break;
    case entCurrency:
        DDX_EntCurrency(pDX, row.nIDC, row.field, o.pCalculator, o.pszTip);
        break;
    case entRef:
        DDX_EntRef(pDX, row.nIDC, row.field, o.pGroup);
        break;
    }
    if (o.then)
        o.then(pDX);
}
