#include "breeding/document/window/AncHighlightDlgs.h"

#include "breeding/document/window/PvDocument.h"

void EditAncUserHighlights(CPvDoc&)
{
    // The configurable objects' list dialog, in which the highlights are listed, is not part of
    // the program yet.
    ShowFeatureNotAvailable("The list of custom ancestor highlights");
}
