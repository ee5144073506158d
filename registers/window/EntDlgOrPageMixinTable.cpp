// The record mixin's binding table: the program's kinds of control, one row each with the
// operations of its family, and the "shown", label and exchange passes that run each row's
// operation in the table's order.
#include "registers/window/EntDlgOrPageMixin.h"
#include "registers/window/RefCtrls.h"

namespace {
using M = CEntDlgOrPageMixin;
using O = CEntBindingOptions;
using R = CEntBinding;

// A kind whose three operations take the same options after the control and the field.
template <auto kShow, auto kLabel, auto kExchange, auto... kOptions> constexpr CEntControl Family(bool bSecond = false)
{
    // The options are pointers to members, expanded in the order listed: entNumber's exchange
    // becomes DDX_EntNumber(pDX, r.nIDC, r.field, r.options.nMin, r.options.nMax). The order must
    // match the parameters of all three methods; two options of one type put the wrong way round
    // would still compile.
    return {
        [](M& m, CWnd* pDlg, const R& r) { (m.*kShow)(pDlg, r.nIDC, r.field, r.options.*kOptions...); },
        [](M& m, CWnd* pDlg, const R& r) { (m.*kLabel)(pDlg, r.nIDC, r.field, r.options.*kOptions...); },
        [](M& m, CDataExchange* pDX, const R& r) { (m.*kExchange)(pDX, r.nIDC, r.field, r.options.*kOptions...); },
        bSecond,
    };
}
}  // namespace

// constinit makes the compiler build the row, so it is ready before any run-time initialisation,
// including that of a static object that binds fields.
constinit const CEntControl entText =
    Family<&M::MarkTextFieldShown, &M::SetTextFieldLabel, &M::DDX_EntText, &O::pEdit, &O::pszDefault>();

constinit const CEntControl entSelectedText = Family<&M::MarkSelectedTextFieldShown, &M::SetSelectedTextFieldLabel,
                                                     &M::DDX_EntSelectedText, &O::pEdit, &O::pszDefault>();

constinit const CEntControl entFileName =
    Family<&M::MarkFileNameFieldShown, &M::SetFileNameFieldLabel, &M::DDX_EntFileName, &O::pBrowse, &O::file>();

// Written out by hand because the exchange takes one argument more, the preview window, than the
// other two operations.
constinit const CEntControl entPictureFile = {
    [](M& m, CWnd* pDlg, const R& r) {
        const O& o = r.options;
        m.MarkPictureFileFieldShown(pDlg, r.nIDC, r.field, o.pBrowse, o.pszHint, o.pPreviewEdit);
    },
    [](M& m, CWnd* pDlg, const R& r) {
        const O& o = r.options;
        m.SetPictureFileFieldLabel(pDlg, r.nIDC, r.field, o.pBrowse, o.pszHint, o.pPreviewEdit);
    },
    [](M& m, CDataExchange* pDX, const R& r) {
        // The preview window is made by the page before its base initialisation.
        const O& o = r.options;
        // ppPreview points at the page's own pointer and is followed only now, so a row can be
        // bound while that pointer is still null.
        m.DDX_EntPictureFile(pDX, r.nIDC, r.field, o.pBrowse, o.pszHint, o.pPreviewEdit,
                             o.ppPreview ? *o.ppPreview : nullptr);
    },
};

// Only the exchange needs options; the shown and label operations get the control and the field
// alone.
constinit const CEntControl entCombo = {
    [](M& m, CWnd* pDlg, const R& r) { m.MarkComboFieldShown(pDlg, r.nIDC, r.field); },
    [](M& m, CWnd* pDlg, const R& r) { m.SetComboFieldLabel(pDlg, r.nIDC, r.field); },
    [](M& m, CDataExchange* pDX, const R& r) {
        // The entries are asked for each time the box is loaded.
        CStringArray items;
        // While saving, the source is not called and DDX_EntCombo gets an empty array, so it must
        // not rely on the entries in that direction.
        if (r.options.items && !pDX->m_bSaveAndValidate)
            r.options.items(items);
        m.DDX_EntCombo(pDX, r.nIDC, r.field, r.options.pCombo, items, FALSE, r.options.pszDefault);
    },
};

constinit const CEntControl entNumber =
    Family<&M::MarkNumberFieldShown, &M::SetNumberFieldLabel, &M::DDX_EntNumber, &O::nMin, &O::nMax>();

constinit const CEntControl entCheck = Family<&M::MarkCheckFieldShown, &M::SetCheckFieldLabel, &M::DDX_EntCheck>();

constinit const CEntControl entRadio = Family<&M::MarkRadioFieldShown, &M::SetRadioFieldLabel, &M::DDX_EntRadio>();

// The true sets bSecondField, which makes BindField declare options.second as well as the row's
// main field.
constinit const CEntControl entPairRadio =
    Family<&M::MarkPairRadioFieldShown, &M::SetPairRadioFieldLabel, &M::DDX_EntPairRadio, &O::second>(true);

constinit const CEntControl entDate =
    Family<&M::MarkDateFieldShown, &M::SetDateFieldLabel, &M::DDX_EntDate, &O::pCalendar, &O::pszTip>();

constinit const CEntControl entTimeOfDay =
    Family<&M::MarkTimeOfDayFieldShown, &M::SetTimeOfDayFieldLabel, &M::DDX_EntTimeOfDay, &O::pszTip>();

constinit const CEntControl entCurrency =
    Family<&M::MarkCurrencyFieldShown, &M::SetCurrencyFieldLabel, &M::DDX_EntCurrency, &O::pCalculator, &O::pszTip>();

// The group's set-up is split over two passes, so the shown pass has to run before the label pass,
// as CEntPage::OnInitDialog does.
constinit const CEntControl entRef = {
    [](M& m, CWnd* pDlg, const R& r) {
        const O& o = r.options;
        // The suffix is given before InitRefCtrlsShown, so the group already has it when its
        // controls are set up. Without a group or without a tip, the group's suffix is left alone.
        if (o.pGroup && o.pszTip)
            o.pGroup->SetTipSuffix(o.pszTip);
        m.InitRefCtrlsShown(pDlg, r.nIDC, r.field, o.pGroup, o.link);
    },
    [](M& m, CWnd* pDlg, const R& r) { m.InitRefCtrlsLabel(pDlg, r.nIDC, r.field, r.options.pGroup, r.options.link); },
    [](M& m, CDataExchange* pDX, const R& r) { m.DDX_EntRef(pDX, r.nIDC, r.field, r.options.pGroup); },
};

// Rows are kept in the order they are bound, and every pass follows that order. A field that
// depends on another's exchange must therefore be bound after it.
void CEntDlgOrPageMixin::BindField(CEntBinding row)
{
    DeclarePageField(row.field);
    if (row.kind.get().bSecondField)
        DeclarePageField(row.options.second);
    // The move comes last, because the declarations above still read the row.
    m_bindings.push_back(std::move(row));
}

void CEntDlgOrPageMixin::BindFields(std::initializer_list<CEntBinding> rows)
{
    // The elements of an initializer list are const, so each row is copied into BindField's
    // parameter and moved on from there.
    for (const CEntBinding& row : rows)
        BindField(row);
}

void CEntDlgOrPageMixin::ShowBoundFields(CWnd* pDlg)
{
    for (const CEntBinding& row : m_bindings)
        row.kind.get().show(*this, pDlg, row);
}

void CEntDlgOrPageMixin::LabelBoundFields(CWnd* pDlg)
{
    // bOwnLabel skips only the label; such a row is still marked as shown and still exchanged.
    for (const CEntBinding& row : m_bindings)
        if (!row.options.bOwnLabel)
            row.kind.get().label(*this, pDlg, row);
}

void CEntDlgOrPageMixin::DDX_BoundFields(CDataExchange* pDX)
{
    for (const CEntBinding& row : m_bindings)
        ExchangeBoundRow(pDX, row);
}

void CEntDlgOrPageMixin::DDX_BoundField(CDataExchange* pDX, int nIDC)
{
    // The loop does not stop at a match: a control bound by two rows has both exchanged, in
    // binding order. An identifier without a row does nothing.
    for (const CEntBinding& row : m_bindings)
        if (row.nIDC == nIDC)
            ExchangeBoundRow(pDX, row);
}

void CEntDlgOrPageMixin::ExchangeBoundRow(CDataExchange* pDX, const CEntBinding& row)
{
    // A show-only row is loaded but never stored. The early return also skips its "then" step
    // while saving.
    if (row.options.bShowOnly && pDX->m_bSaveAndValidate)
        return;
    row.kind.get().exchange(*this, pDX, row);
    // Runs after the row's own exchange and before the next row's, when loading and when saving,
    // so a step meant for one direction has to test pDX itself.
    if (row.options.then)
        row.options.then(pDX);
}
