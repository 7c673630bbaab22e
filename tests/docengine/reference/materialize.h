// The documentation of one scanned entry as the first engine's records, so
// that tests can read it field by field and compare it with that engine's.
#pragma once

#include "docengine/project.h"
#include "tests/docengine/reference/reference_model.h"

namespace quillbox::reference {

FileDoc Materialize(const Project& project, const IncludeFile& entry);

}  // namespace quillbox::reference
