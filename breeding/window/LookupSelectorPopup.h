// The selector list that a lookup select button drops down: the record popup list of the lookup
// register's index, answering the button directly.
#pragma once

// Installs it as the lookup windows' selector popup (LookupWindowServices().openSelectorPopup).
void InstallLookupSelectorPopup();
