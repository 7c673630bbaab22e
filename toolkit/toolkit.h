// Everything the application uses of the toolkit.
#pragma once

#include "toolkit/core/attributes.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/constructors.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/localisation.h"
#include "toolkit/core/records.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/startup.h"
#include "toolkit/core/state.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/theme.h"
#include "toolkit/style/theme_assignment.h"
#include "toolkit/style/themes.h"
