#pragma once
// The invoice and receipt prompts of accounting records print through the document form print
// dialog: the form the prompt preselects, for the record just stored.
void InstallAcctFormPrinter();
