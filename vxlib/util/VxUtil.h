#pragma once

// The library's free functions in one include.
#include "VxRound.h"
#include "VxUtilColor.h"
#include "VxUtilDateTime.h"
#include "VxUtilErrors.h"
#include "VxUtilFiles.h"
#include "VxUtilForms.h"
#include "VxUtilGeometry.h"
#include "VxUtilGraphics.h"
#include "VxUtilText.h"
#include "vxlib/util/HSLUtils.h"
