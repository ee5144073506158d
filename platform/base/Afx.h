// Everything in platform/base.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
