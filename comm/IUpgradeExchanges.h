// The firmware upgrade's exchanges, which the worker runs while its upgrade event is set:
// one step frame out and its acknowledgement in, over USB or over the network. Called on
// the worker thread; each returns 1 when the step's reply completed the exchange.
#pragma once

class IUpgradeExchanges
{
public:
    virtual ~IUpgradeExchanges() = default;

    virtual int ExchangeUsbUpgrade() = 0;
    virtual int ExchangeNetworkUpgrade() = 0;
};
