#pragma once

#include "api/AdCommentRecords.h"

// One comment on an ad, as the comment widgets show it.
using TableModel = AdComment;
