// Everything in platform/base.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/Guid.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Object.h"
#include "platform/base/Settings.h"
#include "platform/base/String.h"
#include "platform/base/StringTable.h"
#include "platform/base/TempFile.h"
#include "platform/base/Time.h"
#include "platform/base/Types.h"
