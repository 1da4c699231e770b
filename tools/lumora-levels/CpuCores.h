#pragma once
// How many cores this process may run on: its CPU affinity (what `taskset` sets), not the
// machine's count, so thread and worker pools never outnumber the cores they get.

class CpuCores {
  public:
    static unsigned Usable();
    // `wanted` within 1..Usable(); 0 asks for one per usable core.
    static unsigned Bound(unsigned wanted);
};
