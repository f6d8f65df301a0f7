// What the slope asks of the rider when the rider touches something on it. The rider
// finds what it touched and hands itself over; the touched thing decides what happens
// (slope_element::on_rider_touch), so the slope never needs to know the rider's type.
#pragma once

namespace snow {

class rider_contact {
  public:
    // An obstacle was hit: the run ends, once.
    virtual void crash() = 0;

  protected:
    ~rider_contact() = default;
};

}  // namespace snow
