#pragma once
// The end of the program, on both roads: the histories are discarded and the program ends at
// once, closing every open file with what was written to it.
namespace vantrel {

class System;

[[noreturn]] void endProgramNow(System& sys);

}  // namespace vantrel
