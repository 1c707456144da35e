<Parts>
  <Part Index="0" Name="body">
    <Look Index="0" Name="body_a" Spr="pet_body_a.spr" Png="Data/Pet/pet_body_a.png" pList="Data/Pet/pet_body_a.bplist" />
    <Look Index="1" Name="body_b" Spr="pet_body_b.spr" Png="Data/Pet/pet_body_b.png" pList="Data/Pet/pet_body_b.bplist" />
  </Part>
  <Part Index="1" Name="head">
    <Look Index="0" Name="head_a" Spr="pet_head_a.spr" Png="Data/Pet/pet_head_a.png" pList="Data/Pet/pet_head_a.bplist" />
  </Part>
  <Part Index="2" Name="tail">
    <Look Index="0" Name="tail_a" Spr="pet_tail_a.spr" Png="Data/Pet/pet_tail_a.png" pList="Data/Pet/pet_tail_a.bplist" />
  </Part>
</Parts>
