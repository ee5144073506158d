// The registers' answers to the reference value kind: link targets, linked records' values
// and names, principal fields and labels.
#pragma once

// Installs the registers' host for link values (once; every register does it on Init).
void InstallRegRefFieldHost();
