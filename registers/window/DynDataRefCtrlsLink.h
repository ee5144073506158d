// The link items of dialogs built at run time are link groups: the display button is the
// group's select button and the small button after it clears the link.
#pragma once

#include <memory>

class CDynDataRefLink;

// A link for one run-time link item.
std::unique_ptr<CDynDataRefLink> NewDynDataRefCtrlsLink();
// Makes the run-time dialogs' link items use it.
void InstallDynDataRefLinks();
