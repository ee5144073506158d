// What the link-to-a-record item of a run-time dialog asks of the record dialogs' link
// controls: a display button that shows the linked record and opens a chooser, with a small
// button beside it. The record dialogs install the maker of their link controls at start;
// without it (this layer's own tests) a link item is a disabled button that keeps its record.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>
#include <memory>

class CDataExchange;
class CDC;
class CReg;
class CRegIndex;
class CWnd;

class CDynDataRefLink {
public:
    virtual ~CDynDataRefLink() = default;
    // The caption over the controls (the item's help text) and the option handed on.
    virtual void SetText(LPCTSTR lpszText) = 0;
    virtual void SetLinkOption(int nOption) = 0;
    // Takes over the display button (its id) and the small button after it on the owner.
    virtual BOOL Setup(CWnd* pOwner, UINT nIDDisplay, CReg* pReg, UINT nStyle, CString& strLinkText,
                       CRegIndex* pIndex) = 0;
    // Places the controls again after the owner's layout.
    virtual void PlaceControls(UINT nStyle) = 0;
    // Exchanges the linked record's entry number.
    virtual void DoDataExchange(CDataExchange* pDX, DWORD& dwEntry) = 0;
    virtual void PaintDecoration(CDC* pDC) = 0;
    virtual void UpdateButtonStates() = 0;
    // Gives the windows back.
    virtual void Detach() = 0;
};

using DynDataRefLinkMaker = std::function<std::unique_ptr<CDynDataRefLink>()>;
// Returns the maker installed before.
DynDataRefLinkMaker SetDynDataRefLinkMaker(DynDataRefLinkMaker maker);
std::unique_ptr<CDynDataRefLink> MakeDynDataRefLink();
