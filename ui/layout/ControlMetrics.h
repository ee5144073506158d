// The pixel sizes of standard controls in the dialog font, measured once per run on a hidden
// dialog that holds one sample of each (template 515), for dialogs laid out at run time: how
// tall a check box or an edit is, where a group box's content starts, what a tab control adds.
// Each getter measures first when that has not happened yet.
#pragma once

#include "platform/base/Types.h"

#include "ui/MyDialog.h"

// Measures now unless already done.
void EnsureControlMetrics();
// Forgets the values, so that the next getter measures again (after the desktop's fonts
// changed).
void ResetControlMetrics();

// The height of a check box, as width and height.
CSize GetCheckBoxSize();
// The gap between two check boxes one below the other.
int GetCheckBoxSpacing();
// Where a group box's content lies inside its frame.
int GetGroupBoxLeftInset();
int GetGroupBoxTopInset();
int GetGroupBoxRightInset();
int GetGroupBoxBottomInset();
int GetEditHeight();
// How far below an edit's top a label beside it starts, so that their texts line up.
int GetLabelToEditOffset();
// The border a tab control adds around its display area.
int GetTabControlLeftBorder();
int GetTabControlTopBorder();
CSize GetTabControlBorderSize();
// The size of "OK" in a push button's font.
CSize GetButtonTextSize();

class CDiscoverControlMetricsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CDiscoverControlMetricsDlg)
public:
    explicit CDiscoverControlMetricsDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
};
