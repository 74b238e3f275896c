#pragma once

#include "support/ResourceFolder.h"

using ABResourceFolder = ResourceFolder;
