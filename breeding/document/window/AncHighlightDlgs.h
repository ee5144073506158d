// The dialogs of the custom ancestor highlights: the highlight (its method, field, output text
// and items), an item (its fill and the fills of generation ranges behind the matching
// ancestor) and a range; and the command that edits the database's list of highlights.
#pragma once

class CPvDoc;

// Command 35333: the list of the database's custom ancestor highlights in the list dialog; OK
// replaces the database's list.
void EditAncUserHighlights(CPvDoc& doc);
