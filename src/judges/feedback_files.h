#ifndef FEEDBACK_FILES_H
#define FEEDBACK_FILES_H

#include "judges/judge_errors.h"
#include "spj/protocol/icpc.h"
#include "spj/protocol/standard_input.h"

using spj::check_standard_input;
using spj::exit_judge_error;
using spj::feedback_folder;
using spj::judge_image;
using spj::judge_message;
using spj::open_feedback_folder;
using spj::remove_feedback;
using spj::report_judge_error;
using spj::team_message;
using spj::write_feedback;

#endif
