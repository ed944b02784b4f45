#pragma once

#include "api/AdCommentRecords.h"

// One reply to a comment, as the comment widgets show it.
using ReplyModel = AdCommentReply;
