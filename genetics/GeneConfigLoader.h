// Finding, reading and loading the gene configuration, and the program's current one.
//
// Files in the data folder: "Genetics.Txt" (the configuration as text), "Genetics.Gen" (the
// same text enciphered; used only when there is no "Genetics.Txt"), "UserGenetics.Txt"
// (blocks that replace "#$name" placeholder lines) and "Genetics.Dat" (the background
// population defaults). When neither configuration file exists, the standard cavy
// configuration is installed as "Genetics.Txt".
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include <memory>

class CGenomeSet;

constexpr LPCTSTR GENETICS_TEXT_FILE = "Genetics.Txt";
constexpr LPCTSTR GENETICS_ENCIPHERED_FILE = "Genetics.Gen";
constexpr LPCTSTR GENETICS_USER_FILE = "UserGenetics.Txt";
constexpr LPCTSTR GENETICS_DEFAULTS_FILE = "Genetics.Dat";

// The configuration file to read: path, name and file kind (15 text, 14 enciphered).
void GetGeneConfigurationFile(CString* path, CString* fileName, int* kind);
// The standard configuration shipped with the program (resources/genetics).
CString GetStandardGeneConfigurationPath();
// Reads the lines of a configuration file, each trimmed, without any limit on their length.
// On failure the file error is shown when showErrors is set and left in errorOut when given.
BOOL ReadGeneConfigurationLines(LPCTSTR path, int kind, CStringArray& lines, BOOL showErrors,
                                CString* errorOut = nullptr);
// Reads the file into lines (the same rules); FALSE with the error text when it cannot.
BOOL ReadTextFileLines(LPCTSTR path, int fileKind, CStringArray& lines, CString& error);

// Loads a configuration from its text (lines numbered from 1), without the user's extension
// file; null with the error text when it does not load.
std::unique_ptr<CGenomeSet> LoadGeneConfigurationText(const CString& text, CString& error);

// The current configuration (null when none is loaded or the last load failed).
const CGenomeSet* GetCurrentGeneConfiguration();
void DeleteCurrentGeneConfiguration();
// The current configuration for changing its background overrides in place.
CGenomeSet* GetCurrentGeneConfigurationForUpdate();
// Makes a loaded set the current configuration (a reload from the file replaces it).
void SetCurrentGeneConfiguration(std::unique_ptr<CGenomeSet> set);
// Loads the configuration file: at most once per run unless force is set. The error of a
// failed load is shown when showErrors is set.
BOOL ReloadGeneConfiguration(BOOL force, BOOL showErrors);
// The error text of the last load ("" on success).
const CString& GetLastGeneConfigurationError();
// Empty when a configuration is current; else why genetics is unavailable.
CString GetGeneticsUnavailableText();
// The expanded sex letters, each as " (%s)", made when a load starts.
const CString& GetMaleSexSuffix();
const CString& GetFemaleSexSuffix();

// The enciphered form: a documented, fixed key; it hides the text from casual reading and
// protects nothing.
BOOL DecipherGeneConfiguration(const CByteArray& data, CString& text);
void EncipherGeneConfiguration(const CString& text, CByteArray& data);
