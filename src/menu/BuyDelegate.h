#pragma once
// Receives a completed in-app purchase and grants the product.
class BuyDelegate {
public:
    virtual ~BuyDelegate() = default;
    virtual void buied_item(int product) = 0;
};
