#pragma once

namespace fennrick::bot {

// Whether the command line asks for a campaign, a soak or a monkey run.
bool IsCampaignCommand(int argc, char** argv);
// Runs it: the exit code (0 fine, 1 a fault found, 2 a bad command line or a game that does not start).
int RunCampaignCommand(int argc, char** argv);

}  // namespace fennrick::bot
