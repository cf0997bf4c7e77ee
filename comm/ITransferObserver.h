// What the device operations tell the window that shows their transfers: that a batch has
// been queued (its kind and the end of its progress range) and how it ended. The
// window chooses its texts and draws; the engine moves the progress bar (g_pProgress) to
// each counted frame as it is answered. Called on the interface thread.
#pragma once

// The bulk operations that run as a batch with the busy state set.
enum class TransferKind {
    ConnectRead,     // the live settings after a verified version (the view stays usable)
    ReturnRead,      // the same reads of a device back after it went away, while the window
                     // showed one: never cut by another return (they begin again), over once
                     // the read has been loaded into the model
    PresetRecall,    // a stored preset read into the live settings, muted around it
    PresetWrite,     // the live settings written as one preset
    AllPresetsWrite, // the live settings and the six stored presets written
    AllPresetsRead,  // the six stored presets read for the all-presets file
    FactoryReset,    // the Wi-Fi module's defaults: the window drives its bar itself
};

enum class TransferEnd {
    Done, // the last batch end queued was answered
    Lost, // the link was lost while the batch ran: what was left of it is dropped
    Cut,  // the device went away while the transfer ran and is back: the transfer is
          // abandoned, nothing of the rest of it is written, and the user is to be told
};

class ITransferObserver
{
public:
    virtual ~ITransferObserver() = default;

    // A batch has been queued and g_bTransferBusy set; the caller holds g_csSendQueue, so
    // no frame of it has gone yet. The progress runs from 0 to nRangeEnd (the numbers its
    // counted frames carry lie in that range).
    virtual void OnBatchQueued(TransferKind eKind, int nRangeEnd) = 0;
    // The batch has ended (g_bTransferBusy is clear). A Lost or Cut end may come with
    // g_csSendQueue held: whatever it shows the user waits for the event loop.
    virtual void OnBatchEnded(TransferEnd eEnd) = 0;
};
