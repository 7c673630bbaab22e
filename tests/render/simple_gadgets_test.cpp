#include "tests/render/render_fixture.h"
