#pragma once
// The wizards of the ancestor listings as document forms (the generations wizard on dialog 944;
// as text forms they take the generation templates' text wizard, ListingTemplateWizards.h), of
// the text pedigree and of the circular pedigree.

// The wizards of the listing, text pedigree and circular pedigree templates, for the form
// framework (InstallFormWindows calls it).
void InstallPedigreeTemplateWizards();
