// What the record-kind pane asks of the program's main window: the width of the left pane is
// kept for each record kind, stored when the kind is left and applied when it is shown.
#pragma once

class CRecordKindFrame {
public:
    virtual ~CRecordKindFrame() = default;
    virtual void RestoreSplitterPosition(int nRegKind) = 0;
    virtual void SaveSplitterPosition(int nRegKind) = 0;
};
