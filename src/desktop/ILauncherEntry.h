#pragma once

// The program's entry in the task bar or the dock, where the desktop can
// show a progress bar and an urgent state on the program's icon.
class ILauncherEntry {
public:
    virtual ~ILauncherEntry() = default;
    // Shows the progress, a share from 0 to 1; not urgent.
    virtual void showProgress(double share) = 0;
    // Hides the progress and makes the entry urgent.
    virtual void showUrgent() = 0;
    // Ends the urgent state, if the entry is urgent.
    virtual void endUrgent() = 0;
    // Neither progress nor urgent; done before the program ends.
    virtual void clear() = 0;
};
