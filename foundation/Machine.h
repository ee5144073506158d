#pragma once
// What the program asks of the computer it runs on.
#include "platform/base/String.h"

// Physical memory in whole megabytes, rounded up; read once.
int GetPhysicalMemoryMB();
// 0 to 4 from the physical memory m in MB, worked out once: above 512 gives 4, above 256
// 3, 65 to 256 2, 33 to 64 1, 32 or less 0. An override other than -1 replaces it.
int GetMachineMemoryClass();
void SetMachineMemoryClassOverride(int memoryClass);

// The standard folders by number.
enum ESpecialFolder {
    SPECIALFOLDER_DATA = 0,  // the program's data folder
    SPECIALFOLDER_DOCUMENTS = 1,
    SPECIALFOLDER_PICTURES = 2,
    SPECIALFOLDER_PROGRAM = 3,
    SPECIALFOLDER_HOME = 4,
    SPECIALFOLDER_TEMP = 5,
};
// The path, or the special folder's path when the path is empty.
CString GetPathOrSpecialFolder(LPCTSTR path, int specialFolder);
