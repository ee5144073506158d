// The questions a lookup database asks while it is set up from a standard set, put to the user
// in the toolkit's list dialogs: one set from a list, any of its options from a
// multiple-selection list.
#pragma once

// Makes the list dialogs the lookup databases' chooser.
void InstallLookupListChooser();
