#pragma once

// The program's entry in the task bar or the dock, where the desktop can
// show a progress bar and an urgent state on the program's icon.
class ILauncherEntry {
public:
    virtual ~ILauncherEntry() = default;
    virtual void showProgress(double share) = 0; // from 0 to 1; not urgent
    virtual void showUrgent() = 0;               // hides the progress
    virtual void endUrgent() = 0;
    // Neither progress nor urgent; done before the program ends.
    virtual void clear() = 0;
};
