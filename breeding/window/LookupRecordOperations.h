// The record operations that the lookup databases' entries window asks of the registers'
// dialogs: the Find dialog and the bulk changes (change case, find and replace, transfer).
#pragma once

// Fills the entries window's services with them (app start-up).
void InstallLookupRecordOperations();
