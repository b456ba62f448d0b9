#pragma once
// The trend-file writers the hub hands each full trend block to: records 0 to TrendBlockSize - 1
// of the TrendBlock, to the text file and to the WinDaq file. The hub calls the text writer
// first, each only while its recording is active, and then starts the block again.
namespace vantrel {

class System;

void WriteTextTrendBlock(System& sys);
void WriteWindaqTrendBlock(System& sys);

}  // namespace vantrel
